package android.content;

// Test stub.
public class Context {}
