# Run by CPack while it stages the files of the older version that packaging/windows/test-setup
# upgrades from: a file that this version ships and the next no longer does.
file(WRITE "${CMAKE_INSTALL_PREFIX}/retired.txt" "A file of the older version alone.\n")
