// "Movimento" > "Romaneio" > "Geração de documentos fiscais..." of the transport system: the
// romaneio of the shipping day found with its pending items, "Gerar..." answered with the
// documents' data typed into the dialog, and the romaneio billed: one transport document per
// supplier, listed in the progress window, the items linked to them.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QTreeWidget>

using namespace operador;

namespace {

class GeracaoCTRomaneio : public SuiteConectada {};

// Two suppliers in one romaneio must give two documents, with the freight of 900 divided between
// them.
TEST_F(GeracaoCTRomaneio, ORomaneioViraUmConhecimentoPorFornecedor)
{
    // The number 9501 returns in other tables below as the service and as the romaneio, while here
    // it is the client. The suppliers are 9502 and 9503.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9501, 'Cliente do Romaneio', 'N'), "
                            "(9502, 'Fornecedor Um', 'N'), (9503, 'Fornecedor Dois', 'N')"));
    // This row and those down to the place R91 supply the codes typed into the dialog later: CR9,
    // 5959, service 9501 and R91.
    Executar(QStringLiteral("insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO) values ('CR9', 'Conhecimento do frete', 'Conta a pagar/receber')"));
    Executar(QStringLiteral("insert into TabelasQVR..CODFIS (CODFIS, DESCCOD, NATUREZA) values ('5959', 'Frete do romaneio', 'S')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (9501, 'FRT95', 'Frete', 'S', 'N')"));
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('R9', 'Filial do Frete')"));
    // The place carries the cost centre 951, which is the one expected on the generated documents.
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL, CONTACC) values ('R91', 'Pátio do Frete', 'R9', '951')"));
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('951', 'Fretes')"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('951', 'Receita de fretes')"));
    // The category 951 is the EVENTO row above, not the cost centre of the same number. AdValoren
    // is zero, so the 900 of ValorFrete is the whole amount to divide.
    Executar(QString::fromUtf8("insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete, AdValoren, Categoria, RateioFrete, RespFrete, "
                               "[Observações]) values (9501, 9501, '2026-03-02 00:00:00', 900, 0, '951', 'P', '1', 'Carga do dia')"));
    // One item for each supplier, with weights of 200 and 100. NUMINT is left out, so both count
    // as pending.
    Executar(QStringLiteral("insert into Romaneioit (Romaneio, Fornecedor, Coddoc, Numdoc, Serdoc, Dataemi, Valor, Peso, Volume) values "
                            "(9501, 9502, 'NF', 71, '1', '2026-03-01 00:00:00', 1000, 200, 2), "
                            "(9501, 9503, 'NF', 72, '1', '2026-03-01 00:00:00', 500, 100, 1)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QStringLiteral("Romaneio"), QString::fromUtf8("Geração de documentos fiscais...")},
                                  QString::fromUtf8("Geração de documentos fiscais - Romaneio"));
    ASSERT_NE(janela, nullptr);
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("02/03/2026"));
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("02/03/2026"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    auto *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRomaneioit"));
    ASSERT_NE(itens, nullptr);
    // Both items must be listed before generating, since the totals expected at the end depend on
    // the two weights.
    ASSERT_EQ(itens->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Nota Fiscal")), QStringLiteral("71"));

    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Dados do documento fiscal a gerar"));
            // Captions are looked up inside a group box, so a field is searched for in its own
            // part of the dialog and not in the whole of it.
            auto *ct = dialogo->findChild<QGroupBox *>(QStringLiteral("grbCT"));
            auto *nfs = dialogo->findChild<QGroupBox *>(QStringLiteral("grbNFS"));
            auto *geral = dialogo->findChild<QGroupBox *>(QStringLiteral("grbGeral"));
            // On failure this leaves the function alone, with the dialog unanswered, and the test
            // continues after it.
            ASSERT_TRUE(ct && nfs && geral);
            Preencher(ct, QStringLiteral("Documento"), QStringLiteral("CR9"));
            Preencher(ct, QString::fromUtf8("Série"), QStringLiteral("1"));
            Preencher(ct, QStringLiteral("CFOP"), QStringLiteral("5959"));
            Preencher(ct, QString::fromUtf8("Calculado até"), QStringLiteral("Destino"));
            Preencher(nfs, QString::fromUtf8("Serviço"), QStringLiteral("9501"));
            Preencher(geral, QStringLiteral("Local"), QStringLiteral("R91"));
            // Tab leaves the place field, so that its code is taken before the due date is typed.
            Tecla(Qt::Key_Tab);
            DigitarData(geral, QStringLiteral("edtVencimento"), QStringLiteral("02/04/2026"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("os dados dos documentos"));
    // These two windows are to stay open instead of being answered. The second is looked up by its
    // title further down.
    respostas.Deixar(QString::fromUtf8("Geração de documentos fiscais"));
    respostas.Deixar(QString::fromUtf8("Geração concluída"));
    Clicar(janela, QStringLiteral("Gerar..."));
    respostas.Concluir(5000);

    // Counts by client and type, so one document for the whole romaneio would give 1 and fail.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where CLIENTE = 9501 and Tipo = 'Conhecimento de transporte'")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // An item gets its NUMINT when it is billed, so none of the romaneio's items may be left
    // without one.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 9501 and NUMINT is null")).toInt(), 0);
    // 900.00 by weight 200/100, no ICMS: 600.00 and 300.00, with the place's cost centre
    EXPECT_EQ(Valor(QStringLiteral("select VALORLCTO from DOCREC where REMETENTE = 9502")).toDouble(), 600);
    // One cost centre row for each of the two documents, with the 951 that comes from the place
    // R91.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECCC where CONTACC = '951'")).toInt(), 2);
    QTreeWidget *lista = nullptr;
    // The list is in a separate top-level window, out of reach of a search from the generation
    // window. Hidden windows are passed over, so one closed earlier with the same title is not
    // picked up.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Geração concluída"))
            lista = w->findChild<QTreeWidget *>();
    ASSERT_NE(lista, nullptr);
    // The list has one entry per document, and the second column of the first begins with the mark
    // of a transport document.
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_TRUE(lista->topLevelItem(0)->text(1).startsWith(QStringLiteral("CT: ")));
    // The window was deliberately left open, so the test closes it here.
    lista->window()->close();
}

}
