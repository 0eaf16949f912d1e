// The first business day's start: a fresh server, the login dialog, wrong passwords and then
// the right one, in the orders an operator meets them.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QApplication>
#include <QGuiApplication>

using namespace operador;

namespace {

// One attempt at the login dialog: the name and password typed, and how the operator confirms.
struct Tentativa {
    QString nome;
    QString senha;
    bool enter = false;      // Enter in the password instead of a click on "OK"
    bool cancelar = false;   // "Cancelar" instead
};

struct Ordem {
    const char *nome;
    std::vector<Tentativa> tentativas;   // the last one enters
};

const QString kErrada = QStringLiteral("errada");
const QString A = SuiteDoOperador::kAdmin;
const QString S = SuiteDoOperador::kSenha;

}

class Login : public SuiteDoOperador, public ::testing::WithParamInterface<Ordem> {
protected:
    // Answers the dialog for each attempt, and the refusal after each wrong one.
    void Responder(const std::vector<Tentativa> &tentativas)
    {
        for (size_t i = 0; i < tentativas.size(); ++i) {
            const Tentativa t = tentativas[i];
            respostas.Quando(
                [t](QWidget *login) {
                    Preencher(login, QStringLiteral("Seu nome"), t.nome);
                    Preencher(login, QStringLiteral("Sua senha"), t.senha);
                    if (t.cancelar)
                        Clicar(login, QStringLiteral("Cancelar"));
                    else if (t.enter)
                        Tecla(Qt::Key_Return);
                    else
                        Clicar(login, QStringLiteral("OK"));
                },
                QStringLiteral("login %1").arg(i + 1));
            if (!t.cancelar && i + 1 < tentativas.size())
                respostas.Quando([](QWidget *erro) { Clicar(erro, QStringLiteral("OK")); }, QStringLiteral("recusa %1").arg(i + 1));
        }
    }
};

TEST_P(Login, EntraNaUltimaTentativa)
{
    Iniciar();
    const QString titulo = principal->windowTitle();
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("Tessela Duzad"))) << titulo.toStdString();

    std::vector<Tentativa> antes;
    std::vector<Tentativa> depois;
    for (const Tentativa &t : GetParam().tentativas)
        (antes.empty() || !antes.back().cancelar ? antes : depois).push_back(t);
    Responder(antes);
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Conectar...")});
    respostas.Concluir();
    if (!depois.empty()) {
        EXPECT_EQ(ModuloDados, nullptr);
        Responder(depois);
        Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Conectar...")});
        respostas.Concluir();
    }

    ASSERT_NE(ModuloDados, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    for (const QString &texto : respostas.TextosMostrados())
        EXPECT_FALSE(texto.contains(kSenha) || texto.contains(kErrada)) << "a senha apareceu: " << texto.toStdString();
    EXPECT_EQ(principal->windowTitle(), kEmpresa + QStringLiteral(" - ") + titulo + QStringLiteral(" (bd OK)"));
    // The menu now offers to disconnect, and the work items are there.
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Desconectar")});
    EXPECT_EQ(ModuloDados, nullptr);
    EXPECT_EQ(principal->windowTitle(), titulo);
}

INSTANTIATE_TEST_SUITE_P(
    Ordens, Login,
    ::testing::Values(Ordem{"ErradaDepoisCerta", {{A, kErrada}, {A, S}}},
                      Ordem{"ComEnter", {{A, kErrada, true}, {A, S, true}}},
                      Ordem{"DuasErradas", {{A, kErrada}, {A, QStringLiteral("outra")}, {A, S}}},
                      Ordem{"UsuarioInexistente", {{QStringLiteral("ninguem"), kErrada}, {A, S}}},
                      Ordem{"SenhaVazia", {{A, QString()}, {A, S}}},
                      Ordem{"CanceladoDepoisCerta", {{A, kErrada, false, true}, {A, S}}},
                      Ordem{"ErradaCanceladaDepoisCerta",
                            {{A, kErrada}, {A, kErrada, false, true}, {A, S}}}),
    [](const ::testing::TestParamInfo<Ordem> &i) { return std::string(i.param.nome); });
