# Sourced by tools/stage and tools/make-medium. place <built file> <target>: a built program is
# linked in where the file system allows, else copied: each is some 180 MB under the sanitizers,
# and the tests stage a folder or lay out a medium each. The linker writes a new file, so a
# rebuild leaves the placed one as it was until the next placing replaces it.
place() {
  ln -f -- "$1" "$2" 2>/dev/null || cp -f -- "$1" "$2"
}
