#include "appboot.h"

int main() { return 0; }
