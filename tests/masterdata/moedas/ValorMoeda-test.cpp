// The currency value window, opened from its menu items and typed into as an operator does.
#include "MoedasConectadas.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "masterdata/moedas/EdicaoValorMoeda.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QDate Sexta(2024, 3, 8);
const QDate SegundaFeriado(2024, 3, 11);
const QDate Terca(2024, 3, 12);

class ValorDeMoeda : public MoedasConectadas {
protected:
    TEdicaoValorMoeda *abrirJanela(const QString &item = QStringLiteral("ValoresMoeda"))
    {
        return abrirPeloMenu<TEdicaoValorMoeda>(item);
    }
    static QDate dataDaLinha(TEdicaoValorMoeda *j)
    {
        const db::Field &f = j->TabelaEdicao.fieldByName(QStringLiteral("A05_DATMOE"));
        return f.isNull() ? QDate() : f.asDateTime().date();
    }
    static void escolher(TEdicaoValorMoeda *j, const QString &codigo)
    {
        digitar(j->edtMoeda, codigo);
        QTest::keyClick(j->edtMoeda, Qt::Key_Tab);
        j->EscolherMoeda(j->edtMoeda->text());
    }
    static void sugestao(TEdicaoValorMoeda *j, TEdicaoValorMoeda::TSugestao s)
    {
        j->pgcOP->setCurrentWidget(j->tbsOpcoes);
        j->grpDIncluirData->button(int(s))->click();
        j->pgcOP->setCurrentWidget(j->tbsInclusao);
    }
    // Types a date and a value on "Inclusão" and applies them.
    void incluir(TEdicaoValorMoeda *j, const QString &data, const QString &valorDigitado)
    {
        presenter.shown.clear();
        if (!data.isEmpty())
            digitar(j->edtData, data);
        digitar(j->edtValor, valorDigitado);
        j->btnAplicar->click();
    }
    static int colunaDe(TGradeEdicao *grade, const QString &campo)
    {
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (db::Field *f = grade->datasetModel()->fieldAt(c); f && f->fieldName().compare(campo, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    // The grid's row that shows the date, read from the grid itself.
    static int linhaDe(TEdicaoValorMoeda *j, const QDate &data)
    {
        QAbstractItemModel *m = j->grdAltera->model();
        const int coluna = colunaDe(j->grdAltera, QStringLiteral("A05_DATMOE"));
        for (int linha = 0; linha < m->rowCount(); ++linha)
            if (m->index(linha, coluna).data().toString() == data.toString(QStringLiteral("dd/MM/yyyy")))
                return linha;
        return -1;
    }
};

// Where the next value goes: after the latest one, over weekends and holidays, past the
// closing date, and into the next month for a monthly currency.
TEST_F(ValorDeMoeda, DataSugeridaParaONovoValor)
{
    conectar();
    const QDate hoje = ModuloDados->ObterDataServidor();
    feriado(SegundaFeriado, QStringLiteral("Feriado municipal"));
    feriado(QDate(2000, 12, 25), QStringLiteral("Natal"), true);
    moeda(QStringLiteral("AUD"), QStringLiteral("Dólar australiano"), QStringLiteral("D"));
    valor(QStringLiteral("AUD"), Sexta, 3.2);
    moeda(QStringLiteral("CAD"), QStringLiteral("Dólar canadense"), QString());   // no periodicity: daily
    valor(QStringLiteral("CAD"), QDate(2024, 12, 24), 3.9);
    moeda(QStringLiteral("CHF"), QStringLiteral("Franco suíço"), QStringLiteral("D"), QDate(2020, 1, 31));
    moeda(QStringLiteral("DKK"), QStringLiteral("Coroa dinamarquesa"), QStringLiteral("D"), hoje);
    moeda(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("D"), Terca);
    valor(QStringLiteral("EUR"), Sexta, 5.9);
    moeda(QStringLiteral("IGP"), QStringLiteral("IGP-M"), QStringLiteral("M"));
    valor(QStringLiteral("IGP"), QDate(2024, 1, 31), 1.1);
    moeda(QStringLiteral("UFIR"), QStringLiteral("UFIR"), QStringLiteral("M"));
    valor(QStringLiteral("UFIR"), QDate(2023, 12, 1), 1.0641);
    moeda(QStringLiteral("PES"), QStringLiteral("Peso"), QStringLiteral("m"));
    valor(QStringLiteral("PES"), Sexta, 0.006);

    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Moeda: Edição de Valor"));
    EXPECT_FALSE(j->btnLocalizar->isVisibleTo(j));
    EXPECT_FALSE(j->btnIncluir->isVisibleTo(j));
    EXPECT_FALSE(j->btnExcluir->isVisibleTo(j));
    EXPECT_EQ(j->MoedaAtual, QStringLiteral("AUD")) << "the first currency is chosen";
    const struct {
        const char *moeda;
        QDate esperada;
        const char *porque;
    } casos[] = {
        {"AUD", Terca, "Friday, then a Monday holiday: Tuesday"},
        {"CAD", QDate(2024, 12, 26), "a fixed holiday comes back every year"},
        {"CHF", hoje, "no value and a closing date in the past: the server's date"},
        {"DKK", hoje.addDays(1), "the closing date itself is closed: the day after"},
        {"EUR", Terca.addDays(1) > hoje ? Terca.addDays(1) : hoje, "the next business day is the closing date"},
        {"IGP", QDate(2024, 2, 29), "a day February lacks becomes its last day"},
        {"UFIR", QDate(2024, 1, 1), "December goes to January of the next year"},
        {"PES", Terca, "the letter as stored: a lower-case m is not 'M', the currency is daily"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.porque);
        presenter.shown.clear();
        escolher(j, QString::fromLatin1(c.moeda));
        EXPECT_EQ(j->MoedaAtual, QString::fromLatin1(c.moeda));
        EXPECT_EQ(dataDaLinha(j), c.esperada);
        EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
        EXPECT_FALSE(j->RegistroModificado()) << "a row holding only the suggestion has nothing to lose";
        EXPECT_FALSE(j->edtData->isEnabled()) << "by default the suggestion cannot be changed";
    }
    // The description chosen in the lookup picks the currency as the code does.
    j->cbxMoeda->setCurrentIndex(j->cbxMoeda->findData(QStringLiteral("AUD")));
    emit j->cbxMoeda->activated(j->cbxMoeda->currentIndex());
    EXPECT_EQ(j->MoedaAtual, QStringLiteral("AUD"));
    EXPECT_EQ(j->edtMoeda->text(), QStringLiteral("AUD"));
    EXPECT_EQ(dataDaLinha(j), Terca);
}

// Values of a monthly currency are kept on the first day of their month, and the closed
// period is checked on that day.
TEST_F(ValorDeMoeda, MoedaMensalGravaNoPrimeiroDiaDoMes)
{
    conectar();
    moeda(QStringLiteral("IGP"), QStringLiteral("IGP-M"), QStringLiteral("M"));
    moeda(QStringLiteral("INPC"), QStringLiteral("INPC"), QStringLiteral("M"), QDate(2024, 3, 10));
    TEdicaoValorMoeda *j = abrirJanela(QStringLiteral("imtEdicaoValores"));
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    sugestao(j, TEdicaoValorMoeda::sgPermitirAlteracao);
    ASSERT_TRUE(j->edtData->isEnabled());

    incluir(j, QStringLiteral("17032024"), QStringLiteral("1,5"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_EQ(valores(QStringLiteral("IGP")), QStringList{QStringLiteral("01/03/2024=1.5")});
    EXPECT_EQ(dataDaLinha(j), QDate(2024, 4, 1)) << "the next suggestion";
    incluir(j, QString(), QStringLiteral("1,25"));
    EXPECT_EQ(valores(QStringLiteral("IGP")),
              (QStringList{QStringLiteral("01/03/2024=1.5"), QStringLiteral("01/04/2024=1.25")}));
    EXPECT_EQ(dataDaLinha(j), QDate(2024, 5, 1));

    // Closing on 10/03: March is kept on its 1st, which is closed; refused as the box is left
    // and again on "Aplicar", with what was typed left on the screen.
    escolher(j, QStringLiteral("INPC"));
    incluir(j, QStringLiteral("17032024"), QStringLiteral("0,9"));
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_EQ(QStringList(presenter.texts()).filter(QStringLiteral("Data está no período já conferido")).size(),
              presenter.texts().size())
        << mostrado().toStdString();
    EXPECT_TRUE(valores(QStringLiteral("INPC")).isEmpty());
    EXPECT_EQ(j->edtData->text(), QStringLiteral("17032024"));
}

// The date box follows the currency: a daily one types the whole date and has its calendar
// button; a monthly one shows and takes the month and year, whatever is typed or picked
// entering the first day of that month.
TEST_F(ValorDeMoeda, CaixaDaDataPelaPeriodicidadeDaMoeda)
{
    conectar();
    moeda(QStringLiteral("IGP"), QStringLiteral("IGP-M"), QStringLiteral("M"));
    valor(QStringLiteral("IGP"), QDate(2024, 2, 1), 1.1);
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
    valor(QStringLiteral("USD"), Sexta, 5.0);
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    sugestao(j, TEdicaoValorMoeda::sgPermitirAlteracao);
    TDBDataHora *data = j->edtData;
    // Typed key by key, letters with accents too.
    auto teclar = [data](const QString &texto) {
        data->setFocus();
        data->selectAll();
        if (!data->inputMask().isEmpty())
            data->home(false);
        for (QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, data, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    auto sair = [j] { j->edtValor->setFocus(); };

    escolher(j, QStringLiteral("USD"));
    EXPECT_FALSE(data->MesEAno());
    EXPECT_TRUE(data->BotaoCalendario());
    EXPECT_FALSE(data->inputMask().isEmpty());
    EXPECT_EQ(data->text(), SegundaFeriado.toString(QStringLiteral("dd/MM/yyyy"))) << "no holiday here";

    escolher(j, QStringLiteral("IGP"));
    EXPECT_TRUE(data->MesEAno());
    EXPECT_FALSE(data->BotaoCalendario()) << "no day to pick";
    EXPECT_TRUE(data->inputMask().isEmpty());
    EXPECT_EQ(data->text(), QStringLiteral("março/2024")) << "the suggestion, 01/03/2024";
    const struct {
        const char *digitado;
        QDate gravada;
        const char *mostrado;
    } casos[] = {
        {"04/2024", QDate(2024, 4, 1), "abril/2024"},   {"5/24", QDate(2024, 5, 1), "maio/2024"},
        {"jun/2024", QDate(2024, 6, 1), "junho/2024"},  {"072024", QDate(2024, 7, 1), "julho/2024"},
        {"17082024", QDate(2024, 8, 1), "agosto/2024"}, {"15/09/2024", QDate(2024, 9, 1), "setembro/2024"},
        {"março/2025", QDate(2025, 3, 1), "março/2025"}, {"MARCO 2026", QDate(2026, 3, 1), "março/2026"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        teclar(QString::fromUtf8(c.digitado));
        sair();
        EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
        EXPECT_EQ(dataDaLinha(j), c.gravada);
        EXPECT_EQ(data->text(), QString::fromUtf8(c.mostrado));
    }
    // A text that names no month is refused and the row keeps its date.
    teclar(QStringLiteral("13/2024"));
    sair();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("13/2024"))) << mostrado().toStdString();
    EXPECT_EQ(dataDaLinha(j), QDate(2026, 3, 1));
    presenter.shown.clear();
    data->Link()->reset();
    // A day picked from the calendar (F4) enters its month.
    data->AbrirCalendario();
    auto *calendario = data->findChild<QCalendarWidget *>(QStringLiteral("Calendario"));
    ASSERT_NE(calendario, nullptr);
    emit calendario->clicked(QDate(2024, 11, 17));
    EXPECT_EQ(dataDaLinha(j), QDate(2024, 11, 1));
    EXPECT_EQ(data->text(), QStringLiteral("novembro/2024"));
    digitar(j->edtValor, QStringLiteral("1,2"));
    j->btnAplicar->click();
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_EQ(valores(QStringLiteral("IGP")).value(1), QStringLiteral("01/11/2024=1.2"));

    // Back on the daily currency: its date and its button again.
    escolher(j, QStringLiteral("USD"));
    EXPECT_TRUE(data->BotaoCalendario());
    EXPECT_FALSE(data->inputMask().isEmpty());
    EXPECT_EQ(data->text(), SegundaFeriado.toString(QStringLiteral("dd/MM/yyyy"))) << "no holiday here";
    teclar(QStringLiteral("13032024"));
    sair();
    EXPECT_EQ(dataDaLinha(j), QDate(2024, 3, 13));
}

// A daily currency with business days only: weekends and holidays are refused with the way
// out, the closed period as the date is typed; without the option both go in.
TEST_F(ValorDeMoeda, DiasUteisEPeriodoConferido)
{
    conectar();
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"), QDate(2024, 2, 29));
    feriado(SegundaFeriado, QStringLiteral("Feriado municipal"));
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    sugestao(j, TEdicaoValorMoeda::sgPermitirAlteracao);
    const QString saida = QStringLiteral(", para incluí-la é necessário desmarcar a opção \"Só aceitar dias úteis\" na guia de \"Opções\"");
    const struct {
        const char *data;
        QString mensagem;
    } recusas[] = {
        {"09032024", QStringLiteral("A data informada cai num fim de semana") + saida},
        {"10032024", QStringLiteral("A data informada cai num fim de semana") + saida},
        {"11032024", QStringLiteral("A data informada cai num feriado") + saida},
        {"29022024", QStringLiteral("Data está no período já conferido")},
        {"15022024", QStringLiteral("Data está no período já conferido")},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.data);
        incluir(j, QString::fromLatin1(r.data), QStringLiteral("5,1"));
        // a closed date is refused as the date box is left, and again on "Aplicar"
        ASSERT_FALSE(presenter.texts().isEmpty());
        EXPECT_EQ(QStringList(presenter.texts()).filter(r.mensagem).size(), presenter.texts().size()) << mostrado().toStdString();
        EXPECT_TRUE(valores(QStringLiteral("USD")).isEmpty());
    }

    j->pgcOP->setCurrentWidget(j->tbsOpcoes);
    j->cbxSoDiasUteis->click();
    j->pgcOP->setCurrentWidget(j->tbsInclusao);
    incluir(j, QStringLiteral("09032024"), QStringLiteral("5,1"));
    incluir(j, QStringLiteral("11032024"), QStringLiteral("5,2"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_EQ(valores(QStringLiteral("USD")), (QStringList{QStringLiteral("09/03/2024=5.1"), QStringLiteral("11/03/2024=5.2")}));
    EXPECT_EQ(dataDaLinha(j), Terca) << "the next day, weekends and holidays allowed now";
}

// One value per currency and date, whatever the window suggests; the values of another
// currency on that date are not in the way.
TEST_F(ValorDeMoeda, SegundoValorNaMesmaDataERecusado)
{
    conectar();
    moeda(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("D"));
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
    valor(QStringLiteral("EUR"), Sexta, 5.9);
    valor(QStringLiteral("USD"), Sexta, 5.0);
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    escolher(j, QStringLiteral("USD"));
    sugestao(j, TEdicaoValorMoeda::sgPermitirAlteracao);
    incluir(j, QStringLiteral("08032024"), QStringLiteral("5,05"));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Já existe um registro com os mesmos valores em \"Moeda\" e \"Data\".")});
    EXPECT_EQ(valores(QStringLiteral("USD")), QStringList{QStringLiteral("08/03/2024=5")});
    EXPECT_DOUBLE_EQ(j->TabelaEdicao.fieldByName(QStringLiteral("A05_VALDIA")).asFloat(), 5.05) << "the value typed stays";
}

// "Alteração" lists the currency's values: a value changed there is written at once, one in
// the closed period is neither changed nor deleted, and no row is added.
TEST_F(ValorDeMoeda, GradeDeAlteracao)
{
    conectar();
    moeda(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("D"));
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"), QDate(2024, 3, 5));
    valor(QStringLiteral("EUR"), Sexta, 5.9);
    valor(QStringLiteral("USD"), QDate(2024, 3, 4), 4.9);
    valor(QStringLiteral("USD"), Sexta, 5.0);
    valor(QStringLiteral("USD"), Terca, 5.1);
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    escolher(j, QStringLiteral("USD"));
    j->pgcOP->setCurrentWidget(j->tbsAlteracao);
    ASSERT_TRUE(j->qryAltera.isActive());
    EXPECT_EQ(j->qryAltera.recordCount(), 3);
    EXPECT_FALSE(j->btnAplicar->isEnabled()) << "nothing to apply on this page";
    TGradeEdicao *grade = j->grdAltera;
    const int coluna = colunaDe(grade, QStringLiteral("A05_VALDIA"));
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(colunaDe(grade, QStringLiteral("A05_CODMOE")), -1) << "the currency is not a column";
    EXPECT_FALSE(grade->PodeEditarColuna(colunaDe(grade, QStringLiteral("A05_DATMOE"))));

    // After the closing date: written without OK or Aplicar, to this currency only.
    QModelIndex celula = grade->model()->index(linhaDe(j, Sexta), coluna);
    grade->setCurrentIndex(celula);
    ASSERT_TRUE(grade->model()->setData(celula, QStringLiteral("5,03"), Qt::EditRole));
    QTest::qWait(0);
    EXPECT_EQ(valores(QStringLiteral("USD")), (QStringList{QStringLiteral("04/03/2024=4.9"), QStringLiteral("08/03/2024=5.03"),
                                                          QStringLiteral("12/03/2024=5.1")}));
    EXPECT_EQ(valores(QStringLiteral("EUR")), QStringList{QStringLiteral("08/03/2024=5.9")});

    // In the closed period: the change is refused.
    presenter.shown.clear();
    celula = grade->model()->index(linhaDe(j, QDate(2024, 3, 4)), coluna);
    grade->setCurrentIndex(celula);
    EXPECT_FALSE(grade->model()->setData(celula, QStringLiteral("4,95"), Qt::EditRole));
    QTest::qWait(0);
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Data está no período já conferido")});
    EXPECT_EQ(valores(QStringLiteral("USD")).value(0), QStringLiteral("04/03/2024=4.9"));

    // Deleting: refused in the closed period, done at once after it.
    presenter.shown.clear();
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(linhaDe(j, QDate(2024, 3, 4)), coluna));
    QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Data está no período já conferido"))) << mostrado().toStdString();
    EXPECT_EQ(valores(QStringLiteral("USD")).size(), 3);
    grade->setCurrentIndex(grade->model()->index(linhaDe(j, Terca), coluna));
    QTest::keyClick(grade, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(valores(QStringLiteral("USD")), (QStringList{QStringLiteral("04/03/2024=4.9"), QStringLiteral("08/03/2024=5.03")}));
    presenter.responder = nullptr;

    // No row is added from the grid.
    grade->setCurrentIndex(grade->model()->index(j->qryAltera.recordCount() - 1, coluna));
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Insert);
    EXPECT_EQ(j->qryAltera.state(), db::DatasetState::Browse);
    EXPECT_EQ(j->qryAltera.recordCount(), 2);

    // Back on "Inclusão" the deleted date is not the latest any more for the next opening,
    // while the row being typed keeps its suggestion.
    j->pgcOP->setCurrentWidget(j->tbsInclusao);
    EXPECT_FALSE(j->qryAltera.isActive());
}

// Without currencies there is nothing to enter: the pages are disabled with the way to add one.
TEST_F(ValorDeMoeda, SemMoedasAsGuiasFicamDesabilitadas)
{
    conectar();
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(presenter.texts(),
              QStringList{QStringLiteral("A tabela de moedas está vazia, para informar os valores é necessário primeiro incluir "
                                         "uma moeda. Para incluir uma moeda vá em Tabela/Moeda/Edição")});
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.front().message.icon, ui::Icon::Error);
    EXPECT_FALSE(j->pgcOP->isEnabled());
    EXPECT_FALSE(j->btnAplicar->isEnabled());
    EXPECT_TRUE(j->MoedaAtual.isEmpty());
}

// The options are the operator's: "Não sugerir" leaves the date to be typed, and both
// options come back the next time the window opens.
TEST_F(ValorDeMoeda, OpcoesFicamParaAProximaVez)
{
    conectar();
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
    valor(QStringLiteral("USD"), Sexta, 5.0);
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->Sugestao(), TEdicaoValorMoeda::sgNaoPermitirAlteracao);
    EXPECT_TRUE(j->SoDiasUteis());
    sugestao(j, TEdicaoValorMoeda::sgNaoSugerir);
    EXPECT_TRUE(j->edtData->isEnabled());
    j->cbxSoDiasUteis->click();
    j->close();
    delete j;

    j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->Sugestao(), TEdicaoValorMoeda::sgNaoSugerir);
    EXPECT_FALSE(j->SoDiasUteis());
    EXPECT_FALSE(dataDaLinha(j).isValid()) << "no date is suggested";
    EXPECT_FALSE(j->btnAplicar->isEnabled());
    incluir(j, QStringLiteral("09032024"), QStringLiteral("5,2"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_EQ(valores(QStringLiteral("USD")).value(1), QStringLiteral("09/03/2024=5.2"));
    EXPECT_FALSE(dataDaLinha(j).isValid());
}

// Choosing the currency already chosen keeps what is being typed; another one drops it
// without a question, as its row would go to the wrong currency.
TEST_F(ValorDeMoeda, TrocarDeMoedaDescartaALinhaDigitada)
{
    conectar();
    moeda(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("D"));
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    escolher(j, QStringLiteral("USD"));
    digitar(j->edtValor, QStringLiteral("5,1"));
    j->dtsTabelaEdicao.notifyUpdateData();
    EXPECT_TRUE(j->btnAplicar->isEnabled());
    escolher(j, QStringLiteral("usd"));
    EXPECT_DOUBLE_EQ(j->TabelaEdicao.fieldByName(QStringLiteral("A05_VALDIA")).asFloat(), 5.1);
    escolher(j, QStringLiteral("EUR"));
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_TRUE(j->TabelaEdicao.fieldByName(QStringLiteral("A05_VALDIA")).isNull());
    EXPECT_EQ(j->TabelaEdicao.state(), db::DatasetState::Insert);
    j->close();
    EXPECT_TRUE(valores(QStringLiteral("USD")).isEmpty());
    EXPECT_TRUE(valores(QStringLiteral("EUR")).isEmpty());
}

// A code that is no currency is refused by the box's caption and stays to be mended, the chosen
// currency and its row kept meanwhile; Esc puts the chosen one back, and a code of the list
// still chooses.
TEST_F(ValorDeMoeda, CodigoQueNaoEMoedaERecusadoPelaLegenda)
{
    conectar();
    moeda(QStringLiteral("EUR"), QStringLiteral("Euro"), QStringLiteral("D"));
    moeda(QStringLiteral("USD"), QStringLiteral("Dólar"), QStringLiteral("D"));
    TEdicaoValorMoeda *j = abrirJanela();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    ASSERT_EQ(j->MoedaAtual, QStringLiteral("EUR"));
    digitar(j->edtValor, QStringLiteral("5,1"));
    presenter.shown.clear();
    digitar(j->edtMoeda, QStringLiteral("xyz"));
    QTest::keyClick(j->edtMoeda, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Valor informado no campo Moeda não é permitido")});
    EXPECT_EQ(j->edtMoeda->text(), QStringLiteral("XYZ")) << "the typed code stays to be mended";
    EXPECT_EQ(QApplication::focusWidget(), j->edtMoeda);
    EXPECT_EQ(j->MoedaAtual, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(j->TabelaEdicao.fieldByName(QStringLiteral("A05_VALDIA")).asFloat(), 5.1) << "the row typed stays";

    QTest::keyClick(j->edtMoeda, Qt::Key_Escape);
    EXPECT_EQ(j->edtMoeda->text(), QStringLiteral("EUR"));
    EXPECT_TRUE(j->isVisible()) << "Esc gives up the code, not the window";

    presenter.shown.clear();
    digitar(j->edtMoeda, QStringLiteral("usd"));
    QTest::keyClick(j->edtMoeda, Qt::Key_Tab);
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_EQ(j->MoedaAtual, QStringLiteral("USD"));
    j->close();
}

}
