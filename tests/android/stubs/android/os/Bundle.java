package android.os;

// Test stub.
public final class Bundle {}
