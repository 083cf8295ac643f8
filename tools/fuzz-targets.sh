# The fuzz targets of fuzz/ and the input size cap of each, shared by tools/fuzz.sh and
# tools/fuzz-campaign.sh. Caps keep single runs fast; the table and settings readers get whole
# small files, the cell store a file and the operations after it.
declare -A MAX_LEN=([csv_codec]=1024 [table_load]=4096 [ini]=4096 [encoded_text]=4096
                    [numeric_key]=64 [find]=512 [filter]=256 [cell_store]=2048)
TARGETS=(csv_codec table_load ini encoded_text numeric_key find filter cell_store)
