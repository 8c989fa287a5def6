#include <gtest/gtest.h>
TEST(CartaCorrecao, Placeholder) {}
