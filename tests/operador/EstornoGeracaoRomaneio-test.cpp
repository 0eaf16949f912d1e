// "Movimento" > "Romaneio" > "Estorno da geração de documentos fiscais..." of the transport
// system: the romaneio of the shipping day found with its two documents, the question answered
// "Sim", the documents deleted and its items pending again.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// The seed is a romaneio with two items, each linked by NUMINT to its own DOCREC row. The window
// finds the documents through the shipping day, deletes them after a confirmation, and the
// database must then show the documents gone and the items still there with an empty link.
class EstornoGeracaoRomaneio : public SuiteConectada {};

TEST_F(EstornoGeracaoRomaneio, OsDocumentosSaemEOsItensVoltamAPendentes)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9401, 'Cliente do Frete', 'N'), "
                            "(9402, 'Fornecedor do Frete', 'N')"));
    // The freight of 800 is split between the two documents below, 500 + 300. Embarque is the date
    // the search goes by.
    Executar(QStringLiteral("insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete) values (9401, 9401, '2026-03-02 00:00:00', 800)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, REMETENTE, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, SITPGTO) values "
                            "(9401, 'Conhecimento de transporte', 9401, 9402, 'CTE', 41, '1', 500, 500, 'P'), "
                            "(9402, 'Conhecimento de transporte', 9401, 9402, 'CTE', 42, '1', 300, 300, 'P')"));
    Executar(QStringLiteral("insert into Romaneioit (Romaneio, Fornecedor, NUMINT) values (9401, 9402, 9401), (9401, 9403, 9402)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QStringLiteral("Romaneio"), QString::fromUtf8("Estorno da geração de documentos fiscais...")},
                                  QString::fromUtf8("Estorno de geração de documentos fiscais - Romaneio"));
    ASSERT_NE(janela, nullptr);
    // Both ends of the period are the shipping day itself, so the search must include its limits
    // to find anything.
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("02/03/2026"));
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("02/03/2026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    auto *documentos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDoc"));
    ASSERT_NE(documentos, nullptr);
    // One romaneio gives two rows: the grid lists documents. The count is asserted first because
    // the next line reads row 0.
    ASSERT_EQ(documentos->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(documentos, 0, QString::fromUtf8("Número")), QStringLiteral("41"));

    // Both answers are registered before the click that brings the messages up: first the
    // question, then the notice of success.
    respostas.Mensagem(QString::fromUtf8("Confirma exclusão"), QStringLiteral("Sim"));
    respostas.Mensagem(QStringLiteral("Estorno realizado com sucesso"));
    Clicar(janela, QStringLiteral("Excluir documentos fiscais gerados"));
    respostas.Concluir(5000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMINT in (9401, 9402)")).toInt(), 0);
    // Requiring the rows to exist with a null NUMINT tells released items from deleted ones, which
    // would give 0.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 9401 and NUMINT is null")).toInt(), 2);
}

}
