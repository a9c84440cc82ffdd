# The link map of a shipped file (BUILD/<target>.map), against which
# packaging/check-notices.sh holds the third-party notices: the archives and
# objects the linker took from the compiler's runtime.
function(vsflip_link_map target)
  target_link_options(${target} PRIVATE "-Wl,-Map,${CMAKE_BINARY_DIR}/${target}.map")
endfunction()

# The link options of the programs that ship (vsflip.exe, vsflipcmd.exe), in
# one place: the tests and tools link as they like.
function(vsflip_shipped_program target)
  vsflip_link_map(${target})
  # Drops whatever of the static runtime the program never calls.
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  # Terminal-Server aware: on a Remote Desktop Session Host, Windows would
  # otherwise give the program a per-user copy of the Windows folder.
  target_link_options(${target} PRIVATE -Wl,--tsaware)
  # The runtime's throw helpers, without its old string implementation.
  target_link_libraries(${target} PRIVATE vsflip_runtime_failures)
endfunction()
