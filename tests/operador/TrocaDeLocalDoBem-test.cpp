// An asset moved to another cost centre from today: its number typed shows its name and its
// current allocation, the new cost centre typed shows its name, and OK writes today's row.
#include "operador/Operador.h"

#include <QComboBox>

using namespace operador;

// the cost centres are there before the login: the shared lists are read when it opens
class TrocaDeLocalDoBem : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        for (const char *sql : {
                 "insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('CC1', 'Comercial', 'N'), ('CC2', 'Oficina', 'N')",
                 "insert into BENS (NUMBEM, DESRESBEM, LOCAL, CONTACC, SITBEM) values (8, 'Gerador', null, 'CC1', 'A')",
             })
            Executar(QString::fromUtf8(sql));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
};

TEST_F(TrocaDeLocalDoBem, CentroDeCustoNovoDigitadoComSeuNome)
{
    EscolherSistema(QStringLiteral("Ativo Imobilizado"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Troca de local e centro de custo...")},
                                  QStringLiteral("Bens - Alteração de Local e Centro de Custo "));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const auto nome = [janela](const char *pesquisa) {
        auto *c = janela->findChild<QComboBox *>(QString::fromLatin1(pesquisa));
        return c ? c->currentText() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(pesquisa));
    };
    Preencher(janela, QStringLiteral("Bem (apenas bens ativos)"), QStringLiteral("8"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(nome("cbxNumbem"), QStringLiteral("Gerador")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(nome("cbxContacc"), QStringLiteral("Comercial"));
    Preencher(janela, QStringLiteral("Novo centro de custo"), QStringLiteral("CC2"));
    EXPECT_EQ(nome("cbxContacc"), QStringLiteral("Oficina"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("OK"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select Contacc from BensContacc where NUMBEM=8")).toString(), QStringLiteral("CC2"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
