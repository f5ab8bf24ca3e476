package android.util;

// Test stub.
public class DisplayMetrics {}
