// Linked against one core library with every library of its link line kept,
// so that the loader's list of this program is that library's link closure.
int main() {
    return 0;
}
