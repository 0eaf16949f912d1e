// The account and cost-centre editors opened from the main window's menu on a new server folder:
// codes typed under the mask, the code "Nova" proposes, what a save refuses and what a delete
// refuses while something names the code.
#include "support/JanelaConectada.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/plano/EdicaoCentroCusto.h"
#include "Cb/plano/EdicaoPlanoContas.h"
#include "Cb/plano/EdicaoRateioCC.h"
#include "Cb/plano/PlanoContasManutencao.h"
#include "Cb/plano/RegistroPlano.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the tree editors and the split template window on plan 1. Messages from the presenter and
// texts from error dialogs are gathered apart and joined by mostrado(), so a test that wants a
// fresh start has to clear both presenter.shown and erros.
class EdicaoPlanoContas : public JanelaConectada {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        JanelaConectada::SetUp();
        // The masks set the levels: under X.X.XX account 1101 reads 1.1.01 below 1.1, and under
        // X.XX cost centre 201 reads 2.01 below 2.
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
        executar(QStringLiteral("update PEMPRESA set MASCCCUSTO = 'X.XX'"));
    }
    void TearDown() override
    {
        // The editor goes before the lookups and the main window it was opened from. If it is
        // already gone, the QPointer is null and the delete does nothing.
        delete editor.data();
        LiberarMDConsultas();
        JanelaConectada::TearDown();
    }
    // Rows go straight into the table, past the editor's checks, all with a credit nature and the
    // description "Conta" plus the code. Codes are given without separators, as they are stored.
    void contas(std::initializer_list<std::pair<const char *, const char *>> codigos)
    {
        for (const auto &[codigo, tipo] : codigos)
            executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) "
                                    "values (1, '%1', 'Conta %1', '%2', 'C')")
                         .arg(QString::fromLatin1(codigo), QString::fromLatin1(tipo)));
    }
    template <class T>
    T *abrirPeloMenu(const char *item)
    {
        // The main window opens on the first call only, so rows and settings that it or the editor
        // must see are written before this method is called.
        if (!janela) {
            RegistrarPlanoContabil();
            abrir();
        }
        // this-> is needed because the parameter named item hides the method of the same name.
        QAction *acao = this->item(QString::fromLatin1(item));
        EXPECT_NE(acao, nullptr);
        if (!acao)
            return nullptr;
        EXPECT_TRUE(acao->isEnabled());
        acao->trigger();
        T *j = janela->findChild<T *>();
        editor = j;
        if (j) {
            // Keeps the window from freeing itself on closing, since TearDown deletes it through
            // the editor pointer.
            j->LiberarAoFechar = false;
            // Made active so that focus and typed keys reach the window's fields.
            QApplication::setActiveWindow(j);
        }
        return j;
    }
    // An empty result means that nothing was shown, neither a message nor an error dialog; the
    // tests compare with QString() to prove a quiet save.
    QString mostrado() const
    {
        QStringList t = presenter.texts();
        t << erros;
        return t.join(u'\n');
    }
    // Types a code as an operator does: the digits, the mask puts the separators.
    void novoCodigo(TEdicaoEmArvore &j, const QString &digitos, const QString &descricao)
    {
        // An empty plan already opens on a new account, so btnNova is pressed only when no
        // insertion is under way.
        if (j.qryConta.state() != db::DatasetState::Insert)
            QTest::mouseClick(j.btnNova, Qt::LeftButton);
        digitar(j.edtCodigo, digitos);
        // Tab leaves the code field, so the code is entered before the description is typed.
        QTest::keyClick(j.edtCodigo, Qt::Key_Tab);
        if (!descricao.isEmpty())
            digitar(j.edtDescricao, descricao);
    }
    QPointer<QWidget> editor;
    QStringList erros;
    // Catches error dialogs for the whole test and answers every modal window with Cancel. It is
    // declared after erros, which its lambda fills, and so is destroyed before it.
    ui::ScopedModalRunner janelasDeErro{[this](QWidget *w) {
        if (auto *e = qobject_cast<TMostrarException *>(w))
            erros << e->edtErro->toPlainText();
        return int(ui::ModalResult::Cancel);
    }};
};

}

TEST_F(EdicaoPlanoContas, ContasDigitadasSobAMascaraDoPlano)
{
    TEdicaoPlanoContas *j = abrirPeloMenu<TEdicaoPlanoContas>("actPlanoContasEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Plano de Contas: Edição"));
    EXPECT_EQ(j->Plano(), 1);
    // an empty plan opens on a new account
    EXPECT_EQ(j->qryConta.state(), db::DatasetState::Insert);

    // Parents come before their children, because an account is refused while the level above it
    // is missing: 1, then 1.1, then 1.1.01.
    const struct {
        const char *digitos, *descricao, *tipo;
    } casos[] = {{"1", "Ativo", "S"}, {"11", "Circulante", "S"}, {"1101", "Caixa", "A"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitos);
        novoCodigo(*j, QString::fromLatin1(c.digitos), QString::fromUtf8(c.descricao));
        // The type is set straight in the record after the code is typed; 1 and 11 have to be
        // synthetic to accept accounts below them.
        j->qryConta.fieldByName(QStringLiteral("A01_TIPCTA")).setValue(QString::fromLatin1(c.tipo));
        QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
        EXPECT_EQ(mostrado(), QString());
        // The query uses the bare digits, which shows that the separators put in by the mask are
        // not stored.
        EXPECT_EQ(valor(QStringLiteral("select A01_DESCTA from LCBA1 where NUMPLC=1 and A01_CODCTA='%1'").arg(QString::fromLatin1(c.digitos)))
                      .toString(),
                  QString::fromUtf8(c.descricao));
    }
    // The tree is searched by the stored code, while the item's text shows it under the mask.
    QTreeWidgetItem *caixa = j->grdContas->ItemDoCodigo(QStringLiteral("1101"));
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text(0), QStringLiteral("1.1.01 - Caixa"));
    ASSERT_NE(caixa->parent(), nullptr);
    EXPECT_EQ(caixa->parent()->text(0), QStringLiteral("1.1 - Circulante"));
    // analytic accounts in bold; without a credit nature, red
    EXPECT_TRUE(caixa->font(0).bold());
    EXPECT_FALSE(caixa->parent()->font(0).bold());
    EXPECT_EQ(caixa->foreground(0).color(), QColor(Qt::red));
}

TEST_F(EdicaoPlanoContas, ContaSemPaiSinteticoRecusada)
{
    contas({{"1", "S"}, {"11", "S"}, {"12", "A"}});
    TEdicaoPlanoContas *j = abrirPeloMenu<TEdicaoPlanoContas>("actPlanoContasEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    // Under the mask the parent of 1301 is 13, which does not exist, and the parent of 1201 is 12,
    // which exists but is analytic. Each gets its own message.
    const struct {
        const char *digitos, *erro;
    } casos[] = {{"1301", "Conta de nível anterior não existe"}, {"1201", "Conta de nível anterior deve ser sintética"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitos);
        // Both lists are emptied so that the first refusal cannot pass for the second.
        presenter.shown.clear();
        erros.clear();
        novoCodigo(*j, QString::fromLatin1(c.digitos), QStringLiteral("Nova conta"));
        QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
        EXPECT_TRUE(mostrado().contains(QString::fromUtf8(c.erro))) << mostrado().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA1 where A01_CODCTA='%1'").arg(QString::fromLatin1(c.digitos))).toInt(), 0);
        // The refused account is still being inserted; cancelling it lets the next pass start from
        // btnNova.
        j->qryConta.cancel();
    }
    // a synthetic account with a sub-account does not become analytic
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("12")));
    // Selecting 12 first makes this a real change of current item. Setting an item that is already
    // current would signal nothing and leave the record as it was.
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1")));
    ASSERT_EQ(j->qryConta.fieldByName(QStringLiteral("A01_CODCTA")).asString().trimmed(), QStringLiteral("1"));
    presenter.shown.clear();
    erros.clear();
    j->cbxTipo->setFocus();
    ASSERT_EQ(j->cbxTipo->currentText(), QStringLiteral("Sintética"));
    // The arrow key moves the combo off "Sintética". Account 1 has 11 and 12 below it, so the
    // change is refused and the record keeps 'S'.
    QTest::keyClick(j->cbxTipo, Qt::Key_Down);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Conta não pode ser analítica"))) << mostrado().toStdString();
    EXPECT_EQ(j->qryConta.fieldByName(QStringLiteral("A01_TIPCTA")).asString(), QStringLiteral("S"));
}

TEST_F(EdicaoPlanoContas, NovaProximaDoUltimoIrmaoComTipoENatureza)
{
    contas({{"1", "S"}, {"11", "S"}, {"1101", "A"}, {"1109", "A"}});
    TEdicaoPlanoContas *j = abrirPeloMenu<TEdicaoPlanoContas>("actPlanoContasEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1101")));
    QTest::mouseClick(j->btnNova, Qt::LeftButton);
    EXPECT_EQ(j->qryConta.state(), db::DatasetState::Insert);
    // The proposal follows the last sibling and not the selected account: with 1101 selected and
    // 1109 the last under 11, it is 1110 and not 1102.
    EXPECT_EQ(j->qryConta.fieldByName(QStringLiteral("A01_CODCTA")).asString(), QStringLiteral("1110"));
    EXPECT_EQ(j->edtCodigo->text(), QStringLiteral("1.1.10"));
    // Type and nature come filled in like those of the sibling accounts, analytic and credit.
    EXPECT_EQ(j->qryConta.fieldByName(QStringLiteral("A01_TIPCTA")).asString(), QStringLiteral("A"));
    EXPECT_EQ(j->qryConta.fieldByName(QStringLiteral("A01_NATCTA")).asString(), QStringLiteral("C"));
    EXPECT_EQ(j->grdContas->ItemDoCodigo(QStringLiteral("1109"))->foreground(0).color(), QColor(Qt::blue));
}

TEST_F(EdicaoPlanoContas, ContaUsadaNaoEExcluida)
{
    contas({{"1", "S"}, {"11", "S"}, {"1101", "A"}, {"1102", "A"}});
    executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data) values (1, '2024-02-01 00:00:00')"));
    // A single accounting line naming 1101 is enough to hold the account; 1102 has none.
    executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values (1, '1101', 'D', 10, 1)"));
    TEdicaoPlanoContas *j = abrirPeloMenu<TEdicaoPlanoContas>("actPlanoContasEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    // Queues a Yes for each of the two deletions, so a refusal comes from the check and not from
    // the answer.
    presenter.answers = {ui::ModalResult::Yes, ui::ModalResult::Yes};
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1101")));
    j->ipmExcluir->trigger();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Conta não pode ser excluída porque tem lançamentos contábeis"))) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA1 where A01_CODCTA='1101'")).toInt(), 1);
    // The counterpart: a sibling of the same type, but with no entries, is deleted through the
    // same action.
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1102")));
    j->ipmExcluir->trigger();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA1 where A01_CODCTA='1102'")).toInt(), 0) << mostrado().toStdString();
}

TEST_F(EdicaoPlanoContas, CentroDeCustoSemNivelAnteriorEUsado)
{
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('2', 'Obras'), ('201', 'Obra A')"));
    // A category split names centre 201, which is what blocks its deletion at the end of the test.
    executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('1', '201', 100)"));
    TEdicaoCentroCusto *j = abrirPeloMenu<TEdicaoCentroCusto>("TabelaCentroDeCustoEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Centro de Custo: Edição"));
    // Under X.XX the parent of 105 is 1, and only 2 and 201 exist.
    novoCodigo(*j, QStringLiteral("105"), QStringLiteral("Sem pai"));
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Conta de nível anterior não existe"))) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA9 where CONTACC='105'")).toInt(), 0);
    j->qryConta.cancel();

    // "Nova" under 2.01 proposes 2.02; the code typed with the mask is stored without it
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("201")));
    QTest::mouseClick(j->btnNova, Qt::LeftButton);
    EXPECT_EQ(j->qryConta.fieldByName(QStringLiteral("CONTACC")).asString(), QStringLiteral("202"));
    digitar(j->edtDescricao, QStringLiteral("Obra B"));
    // Clears the earlier refusal so that the empty result below speaks for this save alone.
    presenter.shown.clear();
    erros.clear();
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(mostrado(), QString());
    EXPECT_EQ(valor(QStringLiteral("select A09_DESCST from LCBA9 where CONTACC='202'")).toString(), QStringLiteral("Obra B"));

    presenter.answers = {ui::ModalResult::Yes, ui::ModalResult::Yes};
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("201")));
    j->ipmExcluir->trigger();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Centro de custo não pode ser excluído porque está sendo usado no rateio das categorias")))
        << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA9 where CONTACC='201'")).toInt(), 1);
}

// A template is saved with its lines whatever their total, the lines taking its code, and the
// shared template lookup of the other windows lists it at once.
TEST_F(EdicaoPlanoContas, TabelaDeRateioGravadaComAsLinhas)
{
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Geral'), ('02', 'Obras')"));
    TEdicaoRateioCC *j = abrirPeloMenu<TEdicaoRateioCC>("imtRateioCCEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Rateio de Centros de Custos: Edição"));
    ASSERT_NE(MDConsultas, nullptr);
    // Opened before the template exists, so finding R1 in it at the end shows that the save
    // refreshed a lookup already in use.
    MDConsultas->qryRateio.open();
    QTest::mouseClick(j->btnIncluir, Qt::LeftButton);
    j->TabelaEdicao.fieldByName(QStringLiteral("Código")).setValue(QStringLiteral("R1"));
    j->TabelaEdicao.fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("Obras e geral"));
    // The two lines total 120 on purpose, since a template is accepted whatever its sum. They get
    // no template code here; the count by Código='R1' shows that the save supplied it.
    for (const auto &[cc, p] : {std::pair{"01", 60.0}, std::pair{"02", 60.0}}) {
        j->qryPorcentuais.append();
        j->qryPorcentuais.fieldByName(QStringLiteral("Centro de Custos")).setValue(QString::fromLatin1(cc));
        j->qryPorcentuais.fieldByName(QStringLiteral("Porcentual")).setValue(p);
        j->qryPorcentuais.post();
    }
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(mostrado(), QString());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RatPorcentuais where Código='R1'")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select sum(Porcentual) from RatPorcentuais where Código='R1'")).toDouble(), 120.0);
    EXPECT_TRUE(MDConsultas->qryRateio.locate(QStringLiteral("Código"), QStringLiteral("R1")));
}

// With cost centres in the accounting an analytic account keeps its own split, at most 100 %,
// or a template, never both.
TEST_F(EdicaoPlanoContas, RateioProprioAteCemOuTabela)
{
    // Set before the window opens; RateioLigado() is expected to be true because of it.
    executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'"));
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Geral'), ('02', 'Obras')"));
    executar(QStringLiteral("insert into Rateio ([Código], [Descrição]) values ('R1', 'Tudo geral')"));
    executar(QStringLiteral("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values ('R1', '01', 100)"));
    contas({{"1", "S"}, {"11", "S"}, {"1101", "A"}});
    TEdicaoPlanoContas *j = abrirPeloMenu<TEdicaoPlanoContas>("actPlanoContasEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(j->RateioLigado());
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1101")));
    // The account's own split is open once an analytic account is selected, and the lines below
    // are appended to it.
    ASSERT_TRUE(j->qryRatCCCtb.isActive());
    auto linha = [j](const char *cc, double p) {
        j->qryRatCCCtb.append();
        j->qryRatCCCtb.fieldByName(QStringLiteral("ContaCC")).setValue(QString::fromLatin1(cc));
        j->qryRatCCCtb.fieldByName(QStringLiteral("Percentual")).setValue(p);
        j->qryRatCCCtb.post();
    };
    linha("01", 60);
    EXPECT_NEAR(j->SomaDosPorcentuais(), 60, 0.0000004);
    // 60 + 40.5 = 100.5. The line itself is accepted, as the limit of 100 is checked when the
    // account is saved.
    linha("02", 40.5);
    EXPECT_NEAR(j->SomaDosPorcentuais(), 100.5, 0.0000004);
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Soma dos porcentuais está dando 100,5, deve ser no máximo 100"))) << mostrado().toStdString();
    // The refusal covers the whole split: not even the first line, within the limit by itself,
    // reaches the table.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RatCCCtb")).toInt(), 0);

    ASSERT_TRUE(j->qryRatCCCtb.locate(QStringLiteral("ContaCC"), QStringLiteral("02")));
    // Removing the 40.5 leaves 60. The save then goes through, since a sum below 100 is allowed.
    j->qryRatCCCtb.remove();
    EXPECT_NEAR(j->SomaDosPorcentuais(), 60, 0.0000004);
    presenter.shown.clear();
    erros.clear();
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(mostrado(), QString());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RatCCCtb where conta='1101' and NUMPLC=1 and ContaCC='01' and Percentual=60")).toInt(), 1);

    // a template takes the place of the own rows
    j->qryConta.edit();
    // Choosing a template opens its lines in the window at once; the account's own rows leave the
    // table only with the save that follows.
    j->qryConta.fieldByName(QStringLiteral("Rateio")).setValue(QStringLiteral("R1"));
    EXPECT_TRUE(j->qryRatPorcentuais.isActive());
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(mostrado(), QString());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RatCCCtb")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select Rateio from LCBA1 where A01_CODCTA='1101'")).toString(), QStringLiteral("R1"));
}

// The plan window writes a checked row at once and, in selection, makes the highlighted plan the
// working one.
TEST_F(EdicaoPlanoContas, PlanosManutencaoESelecao)
{
    RegistrarPlanoContabil();
    abrir();
    QString erro;
    int vistas = 0;
    // One runner serves both menu items and tells the two uses of the window apart by their
    // titles. It returns Cancel for anything else, and vistas counts the times the plan window was
    // run.
    ui::ScopedModalRunner executor{[&](QWidget *w) {
        auto *j = qobject_cast<TPlanoContasManutencao *>(w);
        if (!j)
            return int(ui::ModalResult::Cancel);
        ++vistas;
        if (j->windowTitle() == QStringLiteral("Plano de Contas: Manutenção")) {
            EXPECT_FALSE(j->btnSelecionar->isVisibleTo(j));
            // Both rows carry number 2. The first uses 01/01/2020, the date plan 1 already has,
            // and is refused; the second, dated 2025, is kept.
            for (const auto &[numero, data] : {std::pair{2, QDate(2020, 1, 1)}, std::pair{2, QDate(2025, 1, 1)}}) {
                j->qryPlanos.append();
                j->qryPlanos.fieldByName(QStringLiteral("NUMPLC")).setValue(numero);
                j->qryPlanos.fieldByName(QStringLiteral("Data")).setValue(data.startOfDay());
                j->qryPlanos.fieldByName(QStringLiteral("MASCPCONTA")).setValue(QStringLiteral("X.X.XXX"));
                try {
                    // The check runs in post() and reports by throwing EErro, with the row still
                    // being inserted; the cancel below discards it before the next append.
                    j->qryPlanos.post();
                } catch (const EErro &e) {
                    erro = e.Mensagem();
                    j->qryPlanos.cancel();
                }
            }
        } else {
            EXPECT_EQ(j->windowTitle(), QStringLiteral("Plano de Contas: Seleção"));
            EXPECT_TRUE(j->qryPlanos.locate(QStringLiteral("NUMPLC"), 2));
            QTest::mouseClick(j->btnSelecionar, Qt::LeftButton);
        }
        return int(ui::ModalResult::Ok);
    }};
    item(QStringLiteral("actPlanoContasManutencao"))->trigger();
    EXPECT_EQ(erro, QStringLiteral("Já existe um plano de contas com vigência em 01/01/2020"));
    // Plan 1 from the fixture and the accepted plan 2. No save button was pressed, so posting the
    // row is what wrote it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA1Hdr")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select MASCPCONTA from LCBA1Hdr where NUMPLC = 2")).toString(), QStringLiteral("X.X.XXX"));
    item(QStringLiteral("actPlanoContasSelecao"))->trigger();
    // Once for maintenance and once for selection; a lower count would mean that the checks inside
    // the runner were skipped.
    EXPECT_EQ(vistas, 2);
    ASSERT_NE(MDConsultas, nullptr);
    EXPECT_EQ(MDConsultas->ObterNUMPLC(), 2);
    EXPECT_EQ(MDConsultas->ObterMascaraDoPlano(), QStringLiteral("X.X.XXX"));
}

// The referential accounts are picked from their own chart (the ECD's or the FCONT's) by their
// description, and the correlated account from the plan's other accounts of the group typed.
TEST_F(EdicaoPlanoContas, ContasReferenciaisECorrelataPelasSuasListas)
{
    executar(QString::fromUtf8("insert into PlanoContasReferencial (COD_CTA_REF, Descrição, Tipo) values "
                               "('1.01.01', 'Caixa geral', 'A'), ('1.01.02', 'Bancos', 'A')"));
    executar(QString::fromUtf8("insert into PlanoContasReferencialFCONT (COD_CTA_REF, Descrição, Tipo) values ('9.01', 'Ajustes', 'A')"));
    contas({{"1", "S"}, {"11", "S"}, {"1101", "A"}, {"1102", "A"}, {"1103", "A"}});
    // 1101 shares group G1 with 1102, while 1103 is alone in G2, so each group leaves a single
    // candidate for the correlated account of 1101.
    executar(QStringLiteral("update LCBA1 set GrupoSubConta='G1' where A01_CODCTA in ('1101', '1102')"));
    executar(QStringLiteral("update LCBA1 set GrupoSubConta='G2' where A01_CODCTA='1103'"));
    TEdicaoPlanoContas *j = abrirPeloMenu<TEdicaoPlanoContas>("actPlanoContasEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1101")));
    // Lists the codes a combo offers, sorted and joined by spaces. Items without data are left
    // out, and the result is a std::string so that a failed comparison prints readably.
    const auto codigos = [](const TDBEdicaoPesquisa *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            if (!c->itemData(i).isNull())
                r << c->itemData(i).toString().trimmed();
        r.sort();
        return r.join(u' ').toStdString();
    };
    EXPECT_EQ(codigos(j->cbxContaReferencial), "1.01.01 1.01.02");
    EXPECT_EQ(codigos(j->cbxContaReferencialFCONT), "9.01");
    // the other accounts of the group, never the account itself; another group, its accounts
    EXPECT_EQ(codigos(j->cbxContaCorrelata), "1102");
    // The record must be in edit before a field is set. The new group is not saved yet, but the
    // list of correlated accounts already follows it.
    j->qryConta.edit();
    j->qryConta.fieldByName(QStringLiteral("GrupoSubConta")).setValue(QStringLiteral("G2"));
    EXPECT_EQ(codigos(j->cbxContaCorrelata), "1103");

    // 1103 can be found only because the group was changed to G2 above. As the combos are set by
    // code, activated is emitted by hand to stand for the user's choice.
    for (auto [combo, codigo] : {std::pair{j->cbxContaReferencial, "1.01.02"}, std::pair{j->cbxContaCorrelata, "1103"}}) {
        const int i = combo->findData(QString::fromLatin1(codigo));
        ASSERT_GE(i, 0) << codigo;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    EXPECT_EQ(mostrado(), QString());
    // The three fields are joined into one text so that a single comparison proves that they were
    // saved together.
    EXPECT_EQ(valor(QStringLiteral("select ContaReferencial + '/' + GrupoSubConta + '/' + ContaCorrelata from LCBA1 "
                                   "where NUMPLC=1 and A01_CODCTA='1101'"))
                  .toString(),
              QStringLiteral("1.01.02/G2/1103"));
}
