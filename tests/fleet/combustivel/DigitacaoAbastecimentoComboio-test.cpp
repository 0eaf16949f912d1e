// The tank truck's typing window on a real company database: the grid of a place, the reading
// copied to every row of an equipment, the typing kept per place and day, and "Lançar".
#include "fleet/combustivel/DigitacaoAbastecimentoComboio.h"
#include "fleet/combustivel/DigitacaoComboio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/MostrarException.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QKeyEvent>
#include <QPointer>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the typing window and its progress window against a seeded company database, checking
// what reaches the grid, the disk and the note tables. A test usually opens a place and a day,
// types readings and quantities straight into the window's dataset, posts the notes, and then
// counts rows through a separate read-only dataset. Two places, each with one vehicle of the same
// model, let the tests see that only the chosen place's equipment is listed. The typing file goes
// to the folder named by TEMP, which the fixture points at a temporary directory of its own, so
// SetUp has to run before a window is opened.
class DigitacaoNaJanela : public ModuloConectado {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test has to check
    // ModuloDados for null itself. The base SetUp must come first, as it is what fills
    // ModuloDados.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // Must be set before a window opens a place: the tests look for the typing file in this
        // directory. The directory is a fixture member, so it outlives the windows, which are
        // local to a test body.
        qputenv("TEMP", pastaTemp.path().toLocal8Bit());
        // The order matters, as later rows use earlier ones. COMPARTMODCP takes its Id_COMPARTMOD
        // through a select because the ids are not known here. Both compartments belong to model
        // M1, so one vehicle gives two grid rows. Capacities are 20 for MOT and 60 for HID.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Obra 1', '001'), ('02', 'Obra 2', '001')",
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local) values (1, 'Trator', 'H', 'M1', '01'), "
                 "(2, 'Pá', 'H', 'M1', '02')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'E1'), (2, 'E2')",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('M1', 'MOT'), ('M1', 'HID')",
                 "insert into REF (Numref, Ident) values (8, 'Óleo 15W40'), (9, 'Óleo hidráulico')",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 8, 20 from COMPARTMOD where Compartimento = 'MOT'",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 9, 60 from COMPARTMOD where Compartimento = 'HID'"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Items at value 1: the stock values nothing here
    void SemIntegracao() { ModuloDados->Empresa.execute(QString::fromUtf8("update PEMPRESA set ManutençãoIntegrada = 'N'")); }
    // GoogleTest calls this after a skipped SetUp too, when TEMP was not set by the fixture;
    // unsetting it then does no harm.
    void TearDown() override
    {
        qunsetenv("TEMP");
        ModuloConectado::TearDown();
    }
    // Place and day are both set before IniciarDigitacao, because the two together choose the grid
    // and the typing file. Calling it directly spares the tests from showing the window and moving
    // the focus.
    void Abrir(TDigitacaoAbastecimentoComboio &j, const char *local, QDate dia)
    {
        j.edtLocal->setText(QString::fromLatin1(local));
        j.edtData->setDate(dia);
        j.IniciarDigitacao();
    }
    // Types one row the way the grid would: find the compartment, edit, set, post. An invalid
    // QVariant as marcacao leaves the reading as it stands, which is how a test types a quantity
    // alone. The dataset stays on the located row. ASSERT_TRUE leaves only this helper, so the
    // calling test goes on after a failed locate.
    void Digitar(TDigitacaoAbastecimentoComboio &j, const char *comp, QVariant marcacao, QVariant reposicao)
    {
        db::Dataset &q = j.qryReposicao;
        ASSERT_TRUE(q.locate(QStringLiteral("CODCOMP"), QString::fromLatin1(comp)));
        q.edit();
        if (marcacao.isValid())
            q.fieldByName(QString::fromUtf8("Marcação")).setValue(marcacao);
        q.fieldByName(QString::fromUtf8("Reposição")).setValue(reposicao);
        q.post();
    }
    // Uses a dataset of its own on the company connection, so the window's cursor and edits are
    // untouched. It reads the first column of the first row, so the query has to return one, as a
    // count does.
    int Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asInteger();
    }
    // A new directory for each test, since GoogleTest builds a new fixture object each time; its
    // destructor removes the files left behind.
    QTemporaryDir pastaTemp;
    const QDate dia{2024, 3, 5};
};

TEST_F(DigitacaoNaJanela, DigitacaoGuardadaPorLocalEDiaELancada)
{
    SemIntegracao();
    // The name carries the place and the day as yyyyMMdd: place 01 on 5 March 2024 gives
    // _AbComb_01_20240305.lst.
    const QString arquivo = pastaTemp.filePath(QStringLiteral("_AbComb_01_20240305.lst"));
    {
        // The block destroys the first window before the file is looked for, so the second half
        // can only find what was kept outside it.
        TDigitacaoAbastecimentoComboio janela;
        Abrir(janela, "01", dia);
        // One vehicle in place 01 times two compartments makes 2 rows; the vehicle of place 02
        // must not add its own.
        ASSERT_EQ(janela.qryReposicao.recordCount(), 2);
        EXPECT_EQ(janela.qryReposicao.fieldByName(QStringLiteral("Equipamento")).asString(), QStringLiteral("E1 - Trator"));
        // a reading typed on one compartment reaches every row of the equipment
        Digitar(janela, "MOT", 150.0, 2.5);
        ASSERT_TRUE(janela.qryReposicao.locate(QStringLiteral("CODCOMP"), QStringLiteral("HID")));
        EXPECT_DOUBLE_EQ(janela.qryReposicao.fieldByName(QString::fromUtf8("Marcação")).asFloat(), 150);
        EXPECT_EQ(janela.qryReposicao.fieldByName(QStringLiteral("EquipamentoLido")).asString(), QStringLiteral("E1 - Trator - 150 h"));
        // the other compartment has the reading but no quantity yet
        const int hid = janela.qryReposicao.recNo() - 1;
        EXPECT_TRUE(janela.CorDaCelula(hid, QStringLiteral("EquipamentoLido")).isValid());
        EXPECT_FALSE(janela.CorDaCelula(hid, QString::fromUtf8("Reposição")).isValid());
        ASSERT_TRUE(janela.qryReposicao.locate(QStringLiteral("CODCOMP"), QStringLiteral("MOT")));
        EXPECT_TRUE(janela.CorDaCelula(janela.qryReposicao.recNo() - 1, QStringLiteral("Compartimento")).isValid());
        // Only MOT has a quantity at this point. HID holds the copied reading 150 but no quantity,
        // so it makes no line.
        EXPECT_EQ(janela.MontarLinhas().size(), 1);
        janela.close();
    }
    // An ASSERT, because without the file the second window would have no typing to restore and
    // the checks below would mislead.
    ASSERT_TRUE(QFile::exists(arquivo));
    {
        TDigitacaoAbastecimentoComboio janela;
        Abrir(janela, "01", dia);
        ASSERT_TRUE(janela.qryReposicao.locate(QStringLiteral("CODCOMP"), QStringLiteral("MOT")));
        EXPECT_DOUBLE_EQ(janela.qryReposicao.fieldByName(QString::fromUtf8("Reposição")).asFloat(), 2.5);
        // No reading is passed, so HID depends on the 150 that came back with the stored typing.
        // If the restore lost it, this quantity would have no reading to go with it.
        Digitar(janela, "HID", QVariant(), 4.0);
        // Both rows belong to one equipment with one reading, so they become a single note with
        // two items. After it the file is gone and the place is empty, which marks the typing as
        // finished.
        const TResultadoDaImportacao r = janela.Lancar();
        EXPECT_EQ(r.Fase, QStringLiteral("Foram geradas 1 notas de abastecimento"));
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_TRUE(janela.edtLocal->text().isEmpty());
    }
    // Counts items, not notes: the join repeats the one note for its MOT and HID items, giving 2.
    // It also proves that the reading 150 was stored as the note's Odômetro.
    EXPECT_EQ(Contar(QString::fromUtf8("select count(*) from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT where d.Odômetro = 150")), 2);
}

// A quantity without a reading keeps the typing and its file; nothing is written.
TEST_F(DigitacaoNaJanela, SemLeituraNadaSeLanca)
{
    TDigitacaoAbastecimentoComboio janela;
    Abrir(janela, "01", dia);
    Digitar(janela, "MOT", QVariant(), 2.0);
    const TResultadoDaImportacao r = janela.Lancar();
    // The row with the quantity 2.0 comes back as refused rather than being dropped silently, so
    // the operator can be told which line lacks its reading.
    ASSERT_EQ(r.Recusadas.size(), 1);
    EXPECT_EQ(janela.edtLocal->text(), QStringLiteral("01"));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCREC")), 0);
    // The place becomes part of a file name, so a text that is no place code has to end in an
    // exception instead of opening a grid.
    EXPECT_THROW(
        {
            janela.edtLocal->setText(QStringLiteral("../"));
            janela.IniciarDigitacao();
        },
        std::exception);
}

// Entering the place or the date without a day proposes yesterday's server date; a day set stays.
TEST_F(DigitacaoNaJanela, EntrarSemDiaPropoeOntem)
{
    TDigitacaoAbastecimentoComboio janela;
    EXPECT_FALSE(janela.DataDigitada().isValid());
    // sendEvent delivers the event at once, so the window need not be shown or hold the real
    // focus. The same event object serves both fields.
    QFocusEvent entrar(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(janela.edtLocal, &entrar);
    // The expected day comes from the server's clock through ObterDataServidor, not from the local
    // machine, whose date may differ.
    EXPECT_EQ(janela.DataDigitada(), ModuloDados->ObterDataServidor().addDays(-1));
    janela.edtData->setDate(dia);
    QApplication::sendEvent(janela.edtData, &entrar);
    EXPECT_EQ(janela.DataDigitada(), dia);
}

// The result window prints its list ("Imprimir", shown only with rows) under the import's title.
TEST_F(DigitacaoNaJanela, ResultadoImpresso)
{
    // The result is filled by hand, so the printing is tested without any run or note in the
    // database.
    TResultadoDaImportacao r;
    r.Fase = QStringLiteral("Foram geradas 1 notas de abastecimento");
    r.Notas << TLinhaDaImportacao{QStringLiteral("E1"), QStringLiteral("05/03/2024"), QStringLiteral("01"), QStringLiteral("      150.00"),
                                  QString::fromUtf8("Gerada lubrificação interna nº 7")};
    TImportacaoAbastecimentoComboio vazio;
    vazio.MostrarResultado(TResultadoDaImportacao{});
    // isVisibleTo asks whether the label would show if its window did. These windows are never
    // shown, so isVisible would be false in both cases and prove nothing.
    EXPECT_FALSE(vazio.lblImprimir->isVisibleTo(&vazio));
    TImportacaoAbastecimentoComboio resultado;
    resultado.MostrarResultado(r);
    ASSERT_TRUE(resultado.lblImprimir->isVisibleTo(&resultado));
    QString titulo;
    {
        // While this object lives, modal windows are answered by the lambda instead of waiting for
        // a user. It records the title and cancels. The title is declared outside because it is
        // checked after the runner is gone.
        ui::ScopedModalRunner responder([&](QWidget *w) {
            titulo = w->windowTitle();
            return int(ui::ModalResult::Cancel);
        });
        resultado.lblImprimir->click();
    }
    // No event loop runs in the test, so objects given to deleteLater would stay alive; this call
    // delivers their pending deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(titulo.startsWith(QString::fromUtf8("Importação do bastecimento comboio"))) << titulo.toStdString() << presenter.texts().join(u'\n').toStdString();
}

// The run shows in the progress window, which stays open with its outcome and "OK"; a cancel
// asked for before the first note stores nothing and keeps the lines.
TEST_F(DigitacaoNaJanela, ImportacaoNaJanelaDeEvolucao)
{
    SemIntegracao();
    TDigitacaoAbastecimentoComboio janela;
    // Expected outcome of one turn: notas is both the count reported by the run and the number of
    // rows then found in DOCREC.
    struct Caso {
        bool cancelar;
        const char *titulo;
        const char *fase;
        int notas;
    };
    // The cancelled turn has to come first. Both turns share one database, so DOCREC holds 0 rows
    // after it and 1 after the completed one; in the other order the cancelled turn would still
    // find 1 row.
    for (const Caso &c : {Caso{true, "Importação cancelada", "Não foi gerada nenhuma nota de abastecimento", 0},
                          Caso{false, "Importação concluída", "Foram geradas 1 notas de abastecimento", 1}}) {
        SCOPED_TRACE(c.titulo);
        Abrir(janela, "01", dia);
        Digitar(janela, "MOT", 150.0, 2.5);
        auto *evolucao = new TImportacaoAbastecimentoComboio(&janela);
        // The progress window destroys itself after its button is pressed. The QPointer turns null
        // when that happens, while the raw pointer would be left dangling.
        QPointer<TImportacaoAbastecimentoComboio> aberta(evolucao);
        // Raised before Lancar starts, so the run finds the request already there when it reaches
        // the first note.
        evolucao->PedidoDeCancelamento = c.cancelar;
        const TResultadoDaImportacao r = janela.Lancar(evolucao);
        ASSERT_TRUE(aberta);
        EXPECT_TRUE(evolucao->isVisible());
        EXPECT_TRUE(evolucao->Terminado);
        EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(evolucao->lblFase->text(), QString::fromUtf8(c.fase));
        EXPECT_EQ(evolucao->btnCancelar->text(), QStringLiteral("OK"));
        // The one line is listed in both turns, so the cancelled run also shows which equipment it
        // left without a note.
        ASSERT_EQ(evolucao->lstLctos->topLevelItemCount(), 1);
        EXPECT_EQ(evolucao->lstLctos->topLevelItem(0)->text(0), QStringLiteral("E1"));
        EXPECT_EQ(r.Geradas, c.notas);
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCREC")), c.notas);
        // a cancelled run keeps the typing on screen
        EXPECT_EQ(janela.edtLocal->text().isEmpty(), !c.cancelar);
        // The button now reads OK and closes the window. The deletion is deferred, so it takes the
        // next call to carry it out before the pointer is checked.
        evolucao->btnCancelar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(aberta);
        // After a cancelled run the place still reads 01. Emptying it and starting again gives
        // both turns the same starting point.
        janela.edtLocal->clear();
        janela.IniciarDigitacao();
    }
}

// A failure the run cannot list (here the company's parameters gone) is shown by the
// progress window as its own, which still ends with "OK"; nothing is written, the typing stays.
TEST_F(DigitacaoNaJanela, FalhaDaImportacaoMostradaPelaJanelaDeEvolucao)
{
    TDigitacaoAbastecimentoComboio janela;
    Abrir(janela, "01", dia);
    Digitar(janela, "MOT", 150.0, 2.5);
    // the server's views on the parameters go with them
    if (NoPostgres())
        ModuloDados->Empresa.executeNative(QStringLiteral("DROP TABLE \"PEMPRESA\" CASCADE"));
    else
        ModuloDados->Empresa.execute(QStringLiteral("drop table PEMPRESA"));
    auto *evolucao = new TImportacaoAbastecimentoComboio(&janela);
    int janelasDeErro = 0;
    TResultadoDaImportacao r;
    {
        ui::ScopedModalRunner erro([&](QWidget *w) {
            // The cast gives null for any other kind of window, so the counter grows only when the
            // technical error window appears.
            janelasDeErro += qobject_cast<TMostrarException *>(w) != nullptr;
            return int(ui::ModalResult::Ok);
        });
        r = janela.Lancar(evolucao);
    }
    // an ordinary message: the short box, not the technical window
    EXPECT_EQ(janelasDeErro, 0);
    // Exactly one message may name the missing table: 0 would mean the failure was swallowed, 2
    // that it was reported twice.
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("PEMPRESA"), Qt::CaseInsensitive).size(), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(evolucao->Terminado);
    EXPECT_EQ(evolucao->btnCancelar->text(), QStringLiteral("OK"));
    // A failed run reports -1, which sets it apart from a cancelled one, which reports 0.
    EXPECT_EQ(r.Geradas, -1);
    EXPECT_FALSE(janela.edtLocal->text().isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DOCREC")), 0);
}

// The place has the places' lookup and shows its description; Enter outside the grid moves on.
TEST_F(DigitacaoNaJanela, LocalComPesquisaEEnterParaOProximo)
{
    TDigitacaoAbastecimentoComboio janela;
    auto *local = qobject_cast<TEdicao *>(janela.edtLocal);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->MenuLookup, QStringLiteral("TabelaLocalConsulta"));
    EXPECT_EQ(local->MenuInsert, QStringLiteral("TabelaLocalEdicao"));
    EXPECT_EQ(local->LinkField, QStringLiteral("LOCAL"));
    // The description box is not a member used here but a child found by name, built as
    // edtDescricao_ plus the name of the edit it belongs to. Renaming edtLocal would break this
    // search.
    auto *descricao = janela.findChild<QLineEdit *>(QStringLiteral("edtDescricao_edtLocal"));
    ASSERT_TRUE(descricao);
    janela.edtLocal->setText(QStringLiteral("02"));
    EXPECT_EQ(descricao->text(), QStringLiteral("Obra 2"));
    janela.show();
    // Focus is given only inside the active window, so the window is shown and activated first,
    // and the events are processed before hasFocus is asked.
    QApplication::setActiveWindow(&janela);
    janela.edtLocal->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(janela.edtLocal->hasFocus());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(janela.edtLocal, &enter);
    QApplication::processEvents();
    EXPECT_TRUE(janela.edtData->hasFocus());
    // leaving the place opened its grid
    EXPECT_TRUE(janela.qryReposicao.isActive());
    // Only the loss of focus is checked here, not which widget receives it.
    QApplication::sendEvent(janela.edtData, &enter);
    QApplication::processEvents();
    EXPECT_FALSE(janela.edtData->hasFocus());
}

// Entering the grid on the equipment's column opens the reading inspector, by a click as by Tab;
// a click on another column does not.
TEST_F(DigitacaoNaJanela, EntrarNaGradePeloEquipamentoAbreOInspetor)
{
    TDigitacaoAbastecimentoComboio janela;
    Abrir(janela, "01", dia);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QAbstractItemView *grade = janela.grdReposicao;
    ui::DatasetModel *modelo = janela.grdReposicao->datasetModel();
    // The second turn begins after the inspector was opened by the first, so it also shows that
    // the inspector does not linger when the grid is entered elsewhere.
    for (const auto &[coluna, abre] : {std::pair{"EquipamentoLido", true}, std::pair{"Compartimento", false}}) {
        SCOPED_TRACE(coluna);
        // Puts the focus back outside the grid, so that the click counts as entering it and not as
        // moving within it.
        janela.edtLocal->setFocus();
        QApplication::processEvents();
        const QRect celula = grade->visualRect(modelo->index(0, modelo->columnOf(QString::fromLatin1(coluna))));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QApplication::processEvents();
        EXPECT_EQ(janela.dtiEquipamento->isVisible(), abre);
    }
}

}

namespace digitacao_troca_teste {

// "Troca" is a box: a click on it ticks the exchange (T), a second one gives the top-up back (R).
TEST_F(DigitacaoNaJanela, TrocaEhUmaCaixaDeMarcar)
{
    TDigitacaoAbastecimentoComboio janela;
    Abrir(janela, "01", dia);
    janela.show();
    QApplication::setActiveWindow(&janela);
    QAbstractItemView *grade = janela.grdReposicao;
    ui::DatasetModel *modelo = janela.grdReposicao->datasetModel();
    const QModelIndex celula = modelo->index(0, modelo->columnOf(QString::fromUtf8("ModoDeLubrificação")));
    ASSERT_TRUE(celula.isValid());
    EXPECT_TRUE(modelo->flags(celula) & Qt::ItemIsUserCheckable);
    // The cell gives no display text, so the stored letter is not drawn beside the box.
    EXPECT_EQ(modelo->data(celula, Qt::DisplayRole), QVariant());
    // The box fills only part of the cell, so a click at the cell's centre could miss it. The
    // style is asked for the indicator's rectangle with the options of an item that has a check
    // box and text, and its centre is clicked.
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade->viewport());
    opcao.rect = grade->visualRect(celula);
    opcao.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QPoint caixa = grade->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, grade).center();
    // The first click must give T and the second R on the same row, which tests the toggle in both
    // directions. The dataset and the model's check state are compared each time, so neither can
    // change without the other.
    for (const char *esperado : {"T", "R"}) {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, caixa);
        QApplication::processEvents();
        EXPECT_EQ(janela.qryReposicao.fieldByName(QString::fromUtf8("ModoDeLubrificação")).asString(), QString::fromLatin1(esperado));
        EXPECT_EQ(modelo->data(celula, Qt::CheckStateRole).toInt(), *esperado == 'T' ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace digitacao_troca_teste

namespace digitacao_grupos_teste {

// The rows are grouped by "Equipamento": its name shows on the first row of each equipment only.
TEST_F(DigitacaoNaJanela, LinhasAgrupadasPorEquipamento)
{
    // A second vehicle in place 01 with the same model: 2 vehicles times 2 compartments give the 4
    // rows expected below.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local) "
                                                   "values (3, 'Rolo', 'H', 'M1', '01')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (3, 'E3')"));
    TDigitacaoAbastecimentoComboio janela;
    Abrir(janela, "01", dia);
    ui::DatasetModel *modelo = janela.grdReposicao->datasetModel();
    ASSERT_EQ(modelo->rowCount(), 4);
    const int coluna = modelo->columnOf(QStringLiteral("EquipamentoLido"));
    // Rows 0 and 1 belong to E1, rows 2 and 3 to E3, so the groups start at 0 and 2.
    const bool inicios[] = {true, false, true, false};
    for (int linha = 0; linha < 4; ++linha) {
        SCOPED_TRACE(linha);
        const QModelIndex celula = modelo->index(linha, coluna);
        EXPECT_EQ(modelo->data(celula, ui::DatasetModel::GroupStartRole).toBool(), inicios[linha]);
        EXPECT_EQ(modelo->data(celula, Qt::DisplayRole).toString().isEmpty(), !inicios[linha]);
    }
    // Only the beginning is compared, because the text goes on with the reading once there is one,
    // as in E1 - Trator - 150 h.
    EXPECT_TRUE(modelo->data(modelo->index(2, coluna), Qt::DisplayRole).toString().startsWith(u"E3 - Rolo"));
}

} // namespace digitacao_grupos_teste
