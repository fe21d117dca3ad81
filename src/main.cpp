#include "router/my_app.h"
#include "utils/common/heap_pages.h"

int main(int argc, char* argv[])
{
    useLargeHeapPages();
    return MyApp::run(argc, argv);
}
