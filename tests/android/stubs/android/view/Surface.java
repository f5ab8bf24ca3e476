package android.view;

// Test stub.
public class Surface {}
