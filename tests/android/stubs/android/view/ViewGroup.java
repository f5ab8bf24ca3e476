package android.view;

// Test stub.
public class ViewGroup extends View {}
