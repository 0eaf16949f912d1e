/*
 * Reads lines and passwords from standard input, through the console API on Windows and termios
 * elsewhere. LerSenha prompts on standard error and keeps a SemEco alive around one LerLinha, so
 * the echo comes back as soon as the line is read.
 */
#include "tools/Terminal.h"

#include <QTextStream>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Turns the echo of the console off while it lives.
class SemEco {
public:
    SemEco()
    {
#ifdef Q_OS_WIN
        h_ = GetStdHandle(STD_INPUT_HANDLE);
        if (GetConsoleMode(h_, &modo_))
            ativo_ = SetConsoleMode(h_, modo_ & ~DWORD(ENABLE_ECHO_INPUT));
#else
        if (tcgetattr(STDIN_FILENO, &modo_) == 0) {
            termios semEco = modo_;
            semEco.c_lflag &= ~tcflag_t(ECHO);
            ativo_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco) == 0;
        }
#endif
    }
    ~SemEco()
    {
        if (!ativo_)
            return;
#ifdef Q_OS_WIN
        SetConsoleMode(h_, modo_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &modo_);
#endif
    }

private:
#ifdef Q_OS_WIN
    HANDLE h_ = nullptr;
    DWORD modo_ = 0;
#else
    termios modo_{};
#endif
    // True only when the old mode was read and the new one set; otherwise, as with redirected
    // input, the destructor has nothing to restore.
    bool ativo_ = false;
};

}

bool EntradaEhTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin));
#else
    return isatty(STDIN_FILENO);
#endif
}

std::optional<QString> LerLinha()
{
    std::string linha;
    if (!std::getline(std::cin, linha))
        return std::nullopt;
    // getline removes only the '\n', so a CR LF line still ends in '\r'.
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    return QString::fromLocal8Bit(linha.data(), qsizetype(linha.size()));
}

std::optional<QString> LerSenha(const QString &prompt)
{
    QTextStream erro(stderr);
    erro << prompt;
    erro.flush();
    std::optional<QString> senha;
    {
        SemEco semEco;
        senha = LerLinha();
    }
    erro << '\n';
    return senha;
}
