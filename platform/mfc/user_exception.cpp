/*
 * Throws the user exception by value, for handlers catching by reference.
 */
#include "platform/mfc/user_exception.h"

void AfxThrowUserException() { throw CUserException(); }
