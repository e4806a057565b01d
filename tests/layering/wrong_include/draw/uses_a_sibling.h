#pragma once
// The draw and the sales stand side by side: neither includes the other.
#include "printing/page_document.h"
#include "sales/direct_sale.h"
