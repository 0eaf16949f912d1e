// The romaneios' generation desk on a real company: the pending romaneios of the shipping
// period (the last day whole), the filter and a column's order (only the list's own columns
// reach the statement); "Gerar..." takes the dialog's data, bills the current romaneio, lists
// the documents in the progress window and closes; a refused document leaves nothing and says
// why; an editor's save that aborts closes the progress window without a summary and leaves
// nothing of the run; the dialog refuses missing data and takes the place's cost centre.
#include "CTE/frete/romaneio/MontarGeracaoCTRomaneio.h"
#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Most tests here click the desk's own buttons and answer its dialog from a modal runner, then
// read the tables, the message presenter and the progress window. The helpers keep to one period
// and one set of dialog data, so the expected keys and counts all come from the rows seeded in
// SetUp.
class MontarGeracaoCTRomaneio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // People and states go to the general database, the rest to the company's. MG is deleted
        // before it is inserted so that a row already there cannot clash with this one or bring
        // other rates.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (100, 'Cliente', 'MG', 'Belo Horizonte'), "
                 "(101, 'Outro Cliente', 'MG', 'Betim'), (201, 'Fornecedor A', 'MG', 'Contagem'), (202, 'Fornecedor B', 'MG', 'Betim')",
                 "delete from Estados where Estado = 'MG'",
                 "insert into Estados (Estado, Nome, ICMS, ICMSI) values ('MG', 'Minas Gerais', 12, 12)",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        // Romaneio 1 has items of two suppliers, 201 and 202, and so yields two documents.
        // Romaneio 2 ships at 17:30 on the last day of the period, 3 counts as billed because its
        // item already carries a NUMINT, and 4 ships after the period. The statements run one by
        // one in this order, so FILIAL is emptied before '01' goes in.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE) values ('01', 'Matriz', 'MG', 'Contagem')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, CONTACC) values ('001', 'Pátio', '01', '10')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('301', 'Fretes')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Transporte')",
                 "insert into Romaneio (Numrom, Cliente, Embarque, ValorFrete, AdValoren, Categoria, RateioFrete, RespFrete, [Observações]) values "
                 "(1, 100, '2026-03-02 00:00:00', 1000, 0, '301', 'P', '1', 'Primeiro'), "
                 "(2, 101, '2026-03-03 17:30:00', 400, 0, '301', 'I', '1', 'Segundo'), "
                 "(3, 100, '2026-03-02 00:00:00', 300, 0, '301', 'P', '1', 'Já faturado'), "
                 "(4, 100, '2026-03-05 00:00:00', 300, 0, '301', 'P', '1', 'Fora do período')",
                 "insert into Romaneioit (Romaneio, Fornecedor, Coddoc, Numdoc, Serdoc, Dataemi, Valor, Peso, Volume, NUMINT) values "
                 "(1, 201, 'NF', 11, '1', '2026-03-01 00:00:00', 1000, 600, 3, null), "
                 "(1, 202, 'NF', 21, '1', '2026-03-01 00:00:00', 700, 400, 4, null), "
                 "(2, 201, 'NF', 12, '1', '2026-03-01 00:00:00', 100, 10, 1, null), "
                 "(3, 201, 'NF', 13, '1', '2026-03-01 00:00:00', 100, 10, 1, 999), "
                 "(4, 201, 'NF', 14, '1', '2026-03-01 00:00:00', 100, 10, 1, null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Each key is followed by a blank, so "1 2 " means two rows and an empty string none. The
    // cursor ends on the first row, which matters to the tests that generate next: "Gerar..."
    // bills the current romaneio.
    static QString Romaneios(db::Dataset &d)
    {
        QString r;
        for (d.first(); !d.eof(); d.next())
            r += d.fieldByName(QStringLiteral("Romaneio")).value().toString() + u' ';
        d.first();
        return r;
    }
    // Counts on the company's own connection, so inside an open transaction it also sees rows not
    // yet committed.
    static int Contar(const char *sql) { return db::firstRow(ModuloDados->Empresa, QString::fromUtf8(sql), {}).value(0).toInt(); }
    // Place '001' and cost centre '10' are the ones seeded in SetUp. The fields are only filled
    // in; checking them is left to btnOKClick.
    static void Preencher(TPedeDadosGeracaoCTRomaneio &p)
    {
        p.edtDocumentoCT->setText(QStringLiteral("CTE"));
        p.edtSerieCT->setText(QStringLiteral("1"));
        p.edtCFOP->setText(QStringLiteral("5353"));
        p.edtDocumentoNFS->setText(QStringLiteral("NFS"));
        p.edtSerieNFS->setText(QStringLiteral("1"));
        p.edtServico->setText(QStringLiteral("7"));
        p.edtLocal->setText(QStringLiteral("001"));
        p.edtCentroDeCusto->setText(QStringLiteral("10"));
        p.edtVencimento->setDate(QDate(2026, 4, 2));
    }
    // The desk on the period 02/03–03/03, searched; it frees itself once it closes.
    static TMontarGeracaoCTRomaneio *Pesquisada()
    {
        auto *janela = new TMontarGeracaoCTRomaneio;
        // Because closing deletes the window, callers hold it in a QPointer, which turns null at
        // that moment, and must not delete it themselves.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
        janela->edtDe->setDate(QDate(2026, 3, 2));
        janela->edtAte->setDate(QDate(2026, 3, 3));
        QTest::mouseClick(janela->btnPesquisar, Qt::LeftButton);
        return janela;
    }
    // One string for each top-level row, its columns joined with '|'. An empty first column
    // therefore shows as a leading '|'.
    static QStringList Linhas(const QTreeWidget &lista)
    {
        QStringList r;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < lista.columnCount(); ++k)
                c << lista.topLevelItem(i)->text(k);
            r << c.join(u'|');
        }
        return r;
    }
};

// The asked column is matched without regard to case and written in the list's own spelling:
// "cliente" gives [Cliente]. Embarque follows as the second key, is not repeated when it is itself
// the one asked for, and stands alone when the text matches no column.
TEST(OrdemDosRomaneios, SoColunasDaListaChegamAoComando)
{
    const QStringList colunas{QStringLiteral("Romaneio"), QStringLiteral("Cliente"), QStringLiteral("Embarque")};
    const struct {
        const char *coluna, *ordem;
    } casos[] = {
        {"", "ORDER BY [Embarque]"},
        {"Embarque", "ORDER BY [Embarque]"},
        {"cliente", "ORDER BY [Cliente],[Embarque]"},
        {"Romaneio", "ORDER BY [Romaneio],[Embarque]"},
        {"Cliente]; delete from Romaneio; --", "ORDER BY [Embarque]"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(frete::OrdemDosRomaneios(QString::fromUtf8(c.coluna), colunas), QString::fromUtf8(c.ordem)) << c.coluna;
}

TEST_F(MontarGeracaoCTRomaneio, ListaOsPendentesDoPeriodoComFiltroEOrdem)
{
    QPointer<TMontarGeracaoCTRomaneio> janela = Pesquisada();
    // the billed one and the one shipped after the period are not listed; the last day is whole
    EXPECT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("1 2 "));
    // The items follow the current romaneio: Romaneios() left the cursor on 1, which has two.
    EXPECT_EQ(janela->qryRomaneioit.recordCount(), 2);
    janela->Pesquisar(QStringLiteral("Cliente"));
    EXPECT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("1 2 "));
    EXPECT_EQ(janela->Ordem(), QStringLiteral("Cliente"));
    // 400 of romaneio 2 comes before 1000 of romaneio 1, the reverse of the shipping order, so
    // this shows that the column was really applied.
    janela->Pesquisar(QStringLiteral("Valor frete"));
    EXPECT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("2 1 "));
    janela->Pesquisar(QStringLiteral("Embarque]; delete from Romaneio; --"));
    // A name outside the list is not kept as the current order either, and the rows fall back to
    // the shipping order.
    EXPECT_EQ(janela->Ordem(), QString());
    EXPECT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("1 2 "));
    EXPECT_EQ(Contar("select count(*) from Romaneio"), 4);
    janela->memFiltro->setPlainText(QStringLiteral("Romaneio: 2"));
    janela->Pesquisar(QString());
    EXPECT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("2 "));
    // Romaneio 3 exists and ships within the period but is billed: the filter narrows the pending
    // list and does not replace its conditions.
    janela->memFiltro->setPlainText(QStringLiteral("Romaneio: 3"));
    janela->Pesquisar(QString());
    EXPECT_EQ(Romaneios(janela->qryRomaneio), QString());
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Nenhum romaneio foi encontrado")));
    janela->close();
}

TEST_F(MontarGeracaoCTRomaneio, GerarFaturaORomaneioAtualEFecha)
{
    QPointer<TMontarGeracaoCTRomaneio> janela = Pesquisada();
    ASSERT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("1 2 "));
    int dialogos = 0;
    {
        // Stands in for the operator while it is in scope: it receives each modal window and
        // returns the result code its closing would give. It must exist before the click, since
        // the dialog opens inside it. A window of another type is cancelled.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *p = qobject_cast<TPedeDadosGeracaoCTRomaneio *>(w);
            if (!p)
                return int(ui::ModalResult::Cancel);
            ++dialogos;
            Preencher(*p);
            // Going through btnOKClick runs the dialog's own checks, so Ok is returned only if
            // they accept the data.
            return p->btnOKClick() ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
        });
        QTest::mouseClick(janela->btnAplicar, Qt::LeftButton);
    }
    EXPECT_EQ(dialogos, 1);
    QApplication::processEvents();
    // A closed window may be merely hidden until its deferred deletion runs, so either outcome
    // counts as closed.
    EXPECT_TRUE(!janela || !janela->isVisible()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar("select count(*) from DOCREC"), 2);
    // Both items of romaneio 1 are linked, while romaneio 2, listed but not current, keeps its
    // item free.
    EXPECT_EQ(Contar("select count(*) from Romaneioit where Romaneio = 1 and NUMINT is null"), 0);
    EXPECT_EQ(Contar("select count(*) from Romaneioit where Romaneio = 2 and NUMINT is null"), 1);
    // the progress window stays with the documents it made
    TEvolucaoGeracaoCobranca *j = nullptr;
    // The desk is gone by now, so the progress window is looked for among the application's
    // top-level windows; the visibility test passes over hidden ones.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TEvolucaoGeracaoCobranca *>(w); e && e->isVisible())
            j = e;
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Geração concluída"));
    EXPECT_EQ(j->lblFase->text(), QStringLiteral("Foram gerados 2 documentos fiscais"));
    EXPECT_FALSE(j->lblHaErros->isVisible());
    const QStringList linhas = Linhas(*j->lstDocs);
    ASSERT_EQ(linhas.size(), 2);
    // The keys are assigned during the run, so they are read back. With exactly two documents, the
    // lowest and highest are the first and the second made.
    const QVariantList numints =
        db::firstRow(ModuloDados->Empresa, QStringLiteral("select min(NUMINT), max(NUMINT) from DOCREC"), {});
    EXPECT_EQ(linhas[0], QStringLiteral("|CT: %1|100|Cliente").arg(numints.value(0).toString()));
    EXPECT_EQ(linhas[1], QStringLiteral("|CT: %1|100|Cliente").arg(numints.value(1).toString()));
    // Closed here so that a later test's search through the top-level windows does not find it.
    j->close();
}

TEST_F(MontarGeracaoCTRomaneio, DocumentoRecusadoNaoDeixaNadaEDizPorque)
{
    if (NoPostgres())
        GTEST_SKIP() << "the failure is injected by a SQLite trigger";
    // The trigger fires only for sender 202, so the document of supplier 201 is inserted first and
    // has to be undone. Its text is what the progress window must show as the reason.
    ModuloDados->Empresa.executeNative(
        QStringLiteral("CREATE TRIGGER falha_segundo BEFORE INSERT ON DOCREC WHEN NEW.REMETENTE = 202 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    QPointer<TMontarGeracaoCTRomaneio> janela = Pesquisada();
    {
        ui::ScopedModalRunner executor([&](QWidget *w) {
            if (auto *p = qobject_cast<TPedeDadosGeracaoCTRomaneio *>(w)) {
                Preencher(*p);
                return int(ui::ModalResult::Ok);
            }
            return int(ui::ModalResult::Cancel);
        });
        QTest::mouseClick(janela->btnAplicar, Qt::LeftButton);
    }
    EXPECT_EQ(Contar("select count(*) from DOCREC"), 0);
    // The one link left is the seeded item of romaneio 3.
    EXPECT_EQ(Contar("select count(*) from Romaneioit where NUMINT is not null"), 1);
    TEvolucaoGeracaoCobranca *j = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TEvolucaoGeracaoCobranca *>(w); e && e->isVisible())
            j = e;
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Erro na geração"));
    EXPECT_EQ(j->lblFase->text(), QStringLiteral("Foram gerados 0 documentos fiscais"));
    // Two, although only one insert failed: the first document was undone with it and counts as
    // not generated.
    EXPECT_EQ(j->lblHaErros->text(), QString::fromUtf8("Há erros, 2 documentos não foram gerados"));
    const QStringList linhas = Linhas(*j->lstDocs);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("falha injetada"))) << linhas[0].toStdString();
    j->close();
}

// The second supplier's save aborts inside the editor (a check ending it silently): the first
// document, already written in the run's transaction, goes with it; the progress window closes
// with no summary and nothing is said.
TEST_F(MontarGeracaoCTRomaneio, SalvamentoAbortadoFechaAEvolucaoSemNada)
{
    // Starting at -1 tells a second save that was not reached from one that found no documents.
    int salvamentos = 0, documentosAntesDoSegundo = -1;
    // The hook is shared by the whole program and is called before each document is saved. The
    // first save passes untouched; the second gets one more beforePost step that throws EAbort, so
    // its row is not posted.
    frete::AntesDeGravarDocumentoDoRomaneio = [&](TEdicaoDocFinanceiro &e) {
        if (++salvamentos != 2)
            return;
        documentosAntesDoSegundo = Contar("select count(*) from DOCREC");
        e.TabelaEdicao.beforePost.chain([](db::Dataset &) { throw EAbort(); });
    };
    // Clears the hook when the test ends, even by a failed ASSERT, which returns early. The lambda
    // refers to the counters above by reference, so it must not outlive them; declared after them,
    // this object is destroyed first.
    struct Limpar {
        ~Limpar() { frete::AntesDeGravarDocumentoDoRomaneio = {}; }
    } limpar;
    QPointer<TMontarGeracaoCTRomaneio> janela = Pesquisada();
    ASSERT_EQ(Romaneios(janela->qryRomaneio), QStringLiteral("1 2 "));
    {
        ui::ScopedModalRunner executor([&](QWidget *w) {
            if (auto *p = qobject_cast<TPedeDadosGeracaoCTRomaneio *>(w)) {
                Preencher(*p);
                return int(ui::ModalResult::Ok);
            }
            return int(ui::ModalResult::Cancel);
        });
        QTest::mouseClick(janela->btnAplicar, Qt::LeftButton);
    }
    QApplication::processEvents();
    EXPECT_EQ(salvamentos, 2);
    // The first document was already written, though not committed, when the second save began.
    // Without this, the zero counts below could also mean that nothing had been inserted.
    EXPECT_EQ(documentosAntesDoSegundo, 1);
    EXPECT_EQ(Contar("select count(*) from DOCREC"), 0);
    EXPECT_EQ(Contar("select count(*) from Docori"), 0);
    // only the romaneio billed before the test keeps its link
    EXPECT_EQ(Contar("select count(*) from Romaneioit where NUMINT is not null"), 1);
    // Hidden windows are accepted here, since a closed one may still exist; what must not remain
    // is a visible one.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TEvolucaoGeracaoCobranca *>(w))
            EXPECT_FALSE(e->isVisible()) << e->lblFase->text().toStdString();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    // Whether the desk stays open is not part of this test, so it is closed only if it still
    // exists.
    if (janela)
        janela->close();
}

TEST_F(MontarGeracaoCTRomaneio, DialogoRecusaFaltasETomaOCentroDoLocal)
{
    TPedeDadosGeracaoCTRomaneio p(nullptr);
    EXPECT_FALSE(p.btnOKClick());
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Local, CFOP, data de vencimento, serviço e centro de custo devem ser informados")));
    Preencher(p);
    // The cost centre is emptied first, so the '10' checked below can only have come from place
    // '001', seeded with that centre.
    p.edtCentroDeCusto->clear();
    p.LocalAlterado();
    EXPECT_EQ(p.edtCentroDeCusto->text(), QStringLiteral("10"));
    EXPECT_TRUE(p.btnOKClick());

    // nothing listed: "Gerar..." after the dialog says so and the desk stays
    QPointer<TMontarGeracaoCTRomaneio> janela = new TMontarGeracaoCTRomaneio;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    {
        ui::ScopedModalRunner executor([&](QWidget *w) {
            if (auto *d = qobject_cast<TPedeDadosGeracaoCTRomaneio *>(w)) {
                Preencher(*d);
                return int(ui::ModalResult::Ok);
            }
            return int(ui::ModalResult::Cancel);
        });
        QTest::mouseClick(janela->btnAplicar, Qt::LeftButton);
    }
    // The window deletes itself on closing, so the pointer is checked before it is used in the
    // lines below.
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8("Não foi selecionado nenhum romaneio para a geração de documento")));
    EXPECT_EQ(Contar("select count(*) from DOCREC"), 0);
    janela->close();
}

}
