// The undo window on a real company: the romaneios of the period that billed documents with
// their documents below, a sender without registration shown as "***"; "Excluir documentos
// fiscais gerados" answered "Não" keeps everything, "Sim" deletes the documents and frees the
// items, and the next search no longer lists the romaneio.
#include "CTE/frete/estorno/EstornoGeracaoCTRomaneio.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class EstornoGeracaoCTRomaneio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (100, 'Cliente'), (201, 'Fornecedor A')"));
        for (const char *sql : {
                 "insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete) values (1, 100, '2026-03-02 15:30:00', 1000), "
                 "(2, 100, '2026-03-02 00:00:00', 500), (3, 100, '2026-03-04 00:00:00', 500)",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, REMETENTE, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, SITPGTO) values "
                 "(50, 'Conhecimento de transporte', 100, 201, 'CTE', 7, '1', 300, 300, 'P'), "
                 "(51, 'Conhecimento de transporte', 100, 999, 'CTE', 8, '1', 200, 200, 'P'), "
                 "(60, 'Conhecimento de transporte', 100, 201, 'CTE', 9, '1', 100, 100, 'P')",
                 "insert into Romaneioit (Romaneio, Fornecedor, NUMINT) values (1, 201, 50), (1, 201, 50), (1, 999, 51), (2, 201, null), "
                 "(3, 201, 60)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QString Linhas(db::Dataset &d, const QStringList &colunas)
    {
        QString r;
        for (d.first(); !d.eof(); d.next()) {
            for (const QString &c : colunas)
                r += d.fieldByName(c).value().toString() + u'|';
            r += u'\n';
        }
        return r;
    }
    static QString Valor(const QString &sql)
    {
        return db::firstRow(ModuloDados->Empresa, sql, {}).value(0).toString();
    }
};

TEST_F(EstornoGeracaoCTRomaneio, ListaEExcluiOsDocumentosDoRomaneio)
{
    TEstornoGeracaoCTRomaneio janela;
    janela.edtDe->setDate(QDate(2026, 3, 2));
    janela.edtAte->setDate(QDate(2026, 3, 2));
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    // the last day is taken whole; romaneio 2 billed nothing, 3 is outside the period
    EXPECT_EQ(Linhas(janela.qryRomaneio, {QStringLiteral("Romaneio"), QStringLiteral("Cliente")}), QStringLiteral("1|Cliente|\n"));
    EXPECT_EQ(Linhas(janela.qryDoc, {QStringLiteral("Numint"), QStringLiteral("Remetente"), QStringLiteral("Nome do remetente")}),
              QStringLiteral("50|201|Fornecedor A|\n51|999|***|\n"));

    presenter.answers << ui::ModalResult::No;
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("3"));

    presenter.answers << ui::ModalResult::Yes;
    QTest::mouseClick(janela.btnAplicar, Qt::LeftButton);
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Estorno realizado com sucesso"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Romaneioit where Romaneio = 1 and NUMINT is not null")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select NUMINT from Romaneioit where Romaneio = 3")), QStringLiteral("60"));
    // the next search no longer lists it
    QTest::mouseClick(janela.btnPesquisar, Qt::LeftButton);
    EXPECT_TRUE(janela.qryRomaneio.isEmpty());
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Nenhum romaneio foi encontrado")));
}

// As on the generation desk: a clicked title of the list's own orders it, kept for the next
// search, anything else the shipping date; the filter narrows the list.
TEST_F(EstornoGeracaoCTRomaneio, OrdemEFiltroDaLista)
{
    TEstornoGeracaoCTRomaneio janela;
    janela.edtDe->setDate(QDate(2026, 3, 1));
    janela.edtAte->setDate(QDate(2026, 3, 4));
    const QStringList romaneio{QStringLiteral("Romaneio")};
    janela.Pesquisar(QString());
    EXPECT_EQ(Linhas(janela.qryRomaneio, romaneio), QStringLiteral("1|\n3|\n"));
    janela.Pesquisar(QStringLiteral("Valor frete"));
    EXPECT_EQ(Linhas(janela.qryRomaneio, romaneio), QStringLiteral("3|\n1|\n"));
    janela.Pesquisar();
    EXPECT_EQ(Linhas(janela.qryRomaneio, romaneio), QStringLiteral("3|\n1|\n"));
    janela.Pesquisar(QStringLiteral("Embarque] desc --"));
    EXPECT_EQ(Linhas(janela.qryRomaneio, romaneio), QStringLiteral("1|\n3|\n"));
    janela.memFiltro->setPlainText(QStringLiteral("Romaneio: 3"));
    janela.Pesquisar();
    EXPECT_EQ(Linhas(janela.qryRomaneio, romaneio), QStringLiteral("3|\n"));
}

}
