// The bulk delete from the menu: an empty list until a filter is searched, pending and settled
// documents of both sides listed and cancelled ones not, and a batch with one refused document
// that leaves every document of the batch in place.
#include "Sf/ExclusaoDeDocumentos.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "platform/db/Dataset.h"

#include <QPlainTextEdit>

namespace exclusaodedocumentos_teste {

class ExclusaoDeDocumentosPeloMenu : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarSf();
        executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote A', 10, '2026-03-01', '2026-02-01', 'P')"));
        executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO, FATURA) values "
                                "('Comum', 'Lote A', 20, '2026-03-02', '2026-02-01', 'P', 8)"));
        executar(QStringLiteral("insert into DOCREC (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote A', 30, '2026-03-03', '2026-02-01', 'Q')"));
        executar(QStringLiteral("insert into DOCPAG (Tipo, HISTORICO, VALOR, DATAVENC, DATAEMI, SITPGTO) values "
                                "('Comum', 'Lote A', 40, '2026-03-04', '2026-02-01', 'C')"));
        abrir();
    }
    int documentos() const
    {
        return valor(QStringLiteral("select (select count(*) from DOCPAG) + (select count(*) from DOCREC)")).toInt();
    }
};

TEST_F(ExclusaoDeDocumentosPeloMenu, UmRecusadoNoLoteDeixaTodosDoLote)
{
    TExclusaoDeDocumentos *janela = peloMenu<TExclusaoDeDocumentos>("immExclusaoContas");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Documentos: Exclusão"));
    EXPECT_TRUE(janela->qryDocfin().isEmpty());
    janela->btnPesquisarClick();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("É necessário definir pelo menos um filtro para realizar a pesquisa"))) << mostrado().toStdString();

    janela->memFiltro->setPlainText(QStringLiteral("Histórico: Lote%"));
    janela->Pesquisar();
    db::Dataset &d = janela->qryDocfin();
    QStringList listados;
    for (d.first(); !d.eof(); d.next())
        listados << d.fieldByName(QStringLiteral("Tipo")).asString() + u'/' + d.fieldByName(QStringLiteral("S")).asString() + u'/'
                        + QString::number(d.fieldByName(QStringLiteral("Valor")).asFloat());
    EXPECT_EQ(listados, (QStringList{u"Pgto/P/10"_qs, u"Pgto/P/20"_qs, u"Rcto/Q/30"_qs}));

    try {
        janela->ExcluirLinhas({0, 1, 2});
        ADD_FAILURE() << "the invoice's document was deleted";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("vinculado à fatura número 8"))) << e.what();
    }
    EXPECT_EQ(documentos(), 4);

    janela->ExcluirLinhas({2, 0});
    EXPECT_EQ(documentos(), 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where FATURA = 8")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from DOCPAG where SITPGTO = 'C'")).toInt(), 1);
}

}
