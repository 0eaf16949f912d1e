// A payable due today settled through "Movimento" > "Quitação...": searched, marked in the list,
// settled in its window with a surcharge and a bank document, and found settled in the database
// with its bank entry; then reversed through "Estorno da quitação...".
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QDate>

using namespace operador;

namespace {

class Quitacao : public SuiteConectada {
protected:
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(Quitacao, QuitarUmDocumentoPelaSelecao)
{
    const QString hoje = Valor(QStringLiteral("select convert(varchar(10), getdate(), 120)")).toString().left(10);
    ASSERT_EQ(hoje.size(), 10);
    Executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'S'"));
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (7, 'Banco da Praça', 0, 'N')"));
    Executar(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                            "values ('Comum', '001', '001', 'Aluguel da sala', 250, 250, '%1', '%1', 'P', '7')")
                  .arg(hoje));
    const int numint = Valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();

    QWidget *selecao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Quitação...")},
                                   QStringLiteral("Contas para quitação: Seleção"));
    ASSERT_NE(selecao, nullptr);
    Clicar(selecao, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    QAbstractItemView *lista = Grade(selecao);
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(TextoDaCelula(lista, 0, QStringLiteral("N° Interno")), QString::number(numint));
    ClicarNaCelula(lista, 0, QStringLiteral("Histórico"));

    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), u"Quitação");
            Preencher(janela, QStringLiteral("Documento bancário"), QStringLiteral("CH"));
            Preencher(janela, QStringLiteral("Acréscimo"), QStringLiteral("5,50"));
            Clicar(janela, QStringLiteral("Quitar"));
        },
        QStringLiteral("a janela da quitação"));
    Clicar(selecao, QStringLiteral("Quitar..."));
    respostas.Concluir();

    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(numint)).toString(), u"Q");
    EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(numint)).toDouble(), 255.50, 0.001);
    const int numlan = Valor(QStringLiteral("select NUMLANBCO from DOCPAG where NUMINT = %1").arg(numint)).toInt();
    ASSERT_GT(numlan, 0);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(numlan)).toDouble(), 255.50, 0.001);
    EXPECT_EQ(Valor(QStringLiteral("select CODCONTA from DIARIO where NUMLAN = %1").arg(numlan)).toString().trimmed(), u"7");
    // Searched again, the settled document is no longer listed.
    EXPECT_EQ(lista->model()->rowCount(), 0);

    // Reversed the same day, it is pending again and its bank entry is gone.
    QWidget *estorno = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Estorno da quitação...")},
                                   QStringLiteral("Estorno da quitação: Seleção"));
    ASSERT_NE(estorno, nullptr);
    Clicar(estorno, QStringLiteral("Pesquisar"));
    QAbstractItemView *quitados = Grade(estorno);
    ASSERT_NE(quitados, nullptr);
    ASSERT_EQ(TextoDaCelula(quitados, 0, QStringLiteral("N° Interno")), QString::number(numint));
    ClicarNaCelula(quitados, 0, QStringLiteral("Histórico"));
    respostas.Quando([](QWidget *janela) { Clicar(janela, QStringLiteral("Sim")); }, QStringLiteral("a confirmação do estorno"));
    Clicar(estorno, QStringLiteral("Estornar..."));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(numint)).toString(), u"P");
    EXPECT_TRUE(Valor(QStringLiteral("select VALORPAGO from DOCPAG where NUMINT = %1").arg(numint)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 0);
}

}
