// The program whose shaders the build checks; it needs them only once they
// passed.
int main() {
    return 0;
}
