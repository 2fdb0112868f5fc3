# The fuzz targets, fuzz/NAME_fuzz.cpp, and the longest input each is given,
# in one place for the fuzz build and for the replay tests.
set(VARNIC_FUZZ_TARGETS open settings format recovery listing names clipboard commandline)

# Files of up to 2 KB: the listing they open into may hold 2005 lines
# already, or start near step 999 (open_fuzz.cpp), so a few codes reach
# either limit. A settings file of 2 KB names dozens of keys in several
# sections, and each is read five times over (its line ends and its
# byte-order mark changed): longer ones reach no more of the reader, at
# more than twice the time. The formatter takes a byte a step, and one byte
# skips up to 2048 places: short inputs reach the end of its memory. A
# listing built by operations takes two or three bytes an operation: a few
# hundred operations are plenty, and the listing and names targets, which
# write and read every listing twice over, are given half as many as the
# clipboard.
set(max_len_open 2048)
set(max_len_settings 2048)
set(max_len_format 512)
set(max_len_recovery 4096)
set(max_len_listing 512)
set(max_len_names 512)
set(max_len_clipboard 1024)
set(max_len_commandline 4096)

