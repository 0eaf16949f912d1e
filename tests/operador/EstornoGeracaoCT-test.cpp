// "Movimento" > the intermunicipal loading orders > "Estorno da geração de conhecimento de
// transporte..." of the transport system: the document's internal number typed, its sender
// shown, "Estornar" clicked, the document deleted and its two orders unbilled again.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

namespace {

// One billed document and the two orders behind it are seeded, the reversal is run from the
// window, and both sides are then checked in the database. Numint in OrdCarregamentoCT is the
// link, holding the NUMINT of the DOCREC row: the reversal has to remove that row and clear the
// link, yet keep the orders.
class EstornoGeracaoCT : public SuiteConectada {};

TEST_F(EstornoGeracaoCT, OsDocumentosSaemEAsOrdensVoltamAPendentes)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9501, 'Remetente da Ordem', 'N')"));
    // NUMINT is set explicitly because the test types it later. The value of 200 is the sum of the
    // two orders, 150 + 50.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, REMETENTE, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, SITPGTO) values "
                            "(9501, 'Conhecimento de transporte', 9501, 'CTE', 51, '1', 200, 200, 'P')"));
    Executar(QStringLiteral("insert into OrdCarregamentoCT (Numord, Remetente, Valor, Numint) values (9501, 9501, 150, 9501), (9502, 9501, 50, 9501)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Intermunicipal"), QStringLiteral("Ordem de carregamento"), QString::fromUtf8("Estorno da geração de conhecimento de transporte...")}, QString::fromUtf8("Estorno da geração de conhecimento de transporte"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Número interno"), QStringLiteral("9501"));
    auto *nome = janela->findChild<QLineEdit *>(QStringLiteral("edtNomePessoa"));
    ASSERT_NE(nome, nullptr);
    // The name comes from CADASTRO through the document's REMETENTE, so it shows that the typed
    // number was resolved before "Estornar" is clicked.
    EXPECT_EQ(nome->text(), QStringLiteral("Remetente da Ordem"));
    Clicar(janela, QStringLiteral("Estornar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMINT = 9501")).toInt(), 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Deleted orders would give 0 here, so 2 proves that they survive with the link emptied.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdCarregamentoCT where Numord in (9501, 9502) and Numint is null")).toInt(), 2);
}

}
