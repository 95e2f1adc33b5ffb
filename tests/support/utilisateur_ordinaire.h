#pragma once
// Work that must meet the rights of files (a file its owner may not read, a
// folder nobody may write in) run as an ordinary user, whoever runs the
// tests: the superuser, as in CI, passes every such right, so a test run as
// root does that work in a child process that becomes the user nobody first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

// The user and group the child becomes (nobody, nogroup).
constexpr unsigned kUtilisateurOrdinaire = 65534;

// Runs the work as an ordinary user and puts the text it returns into
// `texte`: in this process when it is not root's; otherwise in a child
// process that drops every group, takes the group and user
// kUtilisateurOrdinaire and checks that it cannot become root again, then
// runs the work and sends its text back.  A failure, saying why, when the
// child cannot drop its rights, or dies.  The work runs on a copy of the
// process, so it changes nothing here, and must not use the test's
// assertions: what it saw is its text.  The files it reaches must be
// reachable by that user (a temporary folder of the test's made 0755).
::testing::AssertionResult CommeUtilisateurOrdinaire(const std::function<std::string()>& travail, std::string& texte);

}  // namespace testsupport
