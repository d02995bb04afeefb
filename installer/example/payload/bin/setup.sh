#!/bin/sh
# Run by the example installer after extraction, with the arguments of Comm.
# Writes what it was given beside itself, so that the result can be looked at.
folder=${0%/*}
{
  echo "setup.sh ran with $# arguments:"
  for argument in "$@"; do echo "  [$argument]"; done
} > "$folder/setup.log"
