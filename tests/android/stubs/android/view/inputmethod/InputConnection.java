package android.view.inputmethod;

// Test stub.
public interface InputConnection {}
