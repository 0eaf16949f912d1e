// "Previsões" and the realisation of forecasts into a payable being written: the window's list,
// totals and balance actions, and what "Realizar..." puts into the document (header, value,
// classification naming each forecast, one instalment per due day). On either engine.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/previsao/SelecionarPrevisao.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Sf/RegistroSf.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "../ParametroDaEmpresa.h"

#include <QStyleOptionViewItem>
#include <QBrush>
#include <QApplication>
#include <QKeyEvent>
#include <QDoubleSpinBox>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <map>
#include <memory>
#include <set>

namespace realizacaodeprevisoes_teste {

using sf::previsao::TPrevisaoEscolhida;

// Fixture for the tests that need a database. SetUp fills DOCPAG and its category and cost-centre
// tables, and the static helpers turn datasets into short strings, so that an expected list reads
// as one literal.
class RealizacaoDePrevisoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        DesligarTodasAsPersonalizacoes();
        // The parameter must be set before an editor is built, since the tests check that the
        // editor then has its Previsao object. LadoEVencimentoDaEscolha replaces the "P" with "S".
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "P"));
        // name, due day, balance (the forecast amount 10 more), place and description, its
        // cost-centre rows (category, centre, value)
        struct Previsao {
            const char *nome, *vencimento;
            double saldo;
            std::vector<std::tuple<const char *, const char *, double>> centros;
        };
        // The rows cover distinct cases: A and B fall on one day but B carries a time, so grouping
        // has to go by date alone; D has two cost-centre rows; Baixada has no balance left; Depois
        // is due a year later, outside the months these tests list.
        for (const Previsao &p : std::vector<Previsao>{
                 {"A", "2026-06-10", 100, {{"1.1", "ADM", 100}}},
                 {"B", "2026-06-10 15:30", 50, {{"1.1", "OBR", 50}}},
                 {"C", "2026-06-20", 30, {{"2.1", "ADM", 30}}},
                 {"D", "2026-07-05", 20, {{"1.1", "ADM", 12}, {"2.1", "OBR", 8}}},
                 {"Baixada", "2026-06-15", 0, {{"1.1", "ADM", 0}}},
                 {"Depois", "2027-06-01", 70, {{"1.1", "ADM", 70}}},
             }) {
            // VALORLCTO and VALOR both take the balance through the repeated %2, while VALPREV is
            // 10 higher: A gets 100, 100 and 110. Place 001 and supplier 500 are the same for all
            // six, which is what the realised header is compared with.
            Sql(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, VALPREV, LOCAL, FORNECEDOR, HISTORICO)"
                                  " values ('Previsão', '2026-01-01', '%1', %2, %2, %3, '001', 500, '%4')")
                    .arg(QLatin1String(p.vencimento))
                    .arg(p.saldo)
                    .arg(p.saldo + 10)
                    .arg(QLatin1String(p.nome)));
            // The key is read back by HISTORICO after the insert, so the names seeded here must
            // stay unique.
            const int n = numero(p.nome);
            std::map<QString, double> categorias;
            for (const auto &[categoria, centro, valor] : p.centros) {
                Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (%1, '%2', '%3', %4)")
                        .arg(n)
                        .arg(QLatin1String(categoria), QLatin1String(centro))
                        .arg(valor));
                // DOCPAGEV takes one row per category, with the sum of its cost-centre rows. D
                // gives 1.1 with 12 and 2.1 with 8.
                categorias[QLatin1String(categoria)] += valor;
            }
            for (const auto &[categoria, valor] : categorias)
                Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '%2', %3)").arg(n).arg(categoria).arg(valor));
        }
        // a payable realised 40 of A
        Sql(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALORLCTO, VALOR, HISTORICO) values ('Comum', '2026-06-01', '2026-06-10', 40, 40, 'Pago')"));
        // NUMPREV is what ties this payment to A. The balance stored in A stays 100; the 40 comes
        // out in the Realizado column of the list.
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR, NUMPREV) values (%1, '1.1', 'ADM', 40, %2)")
                .arg(numero("Pago"))
                .arg(numero("A")));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Finds a document's key by its description. It reads the first row without testing for an
    // empty result, so call it with a name that was inserted.
    static int numero(const char *historico)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select NUMINT from DOCPAG where HISTORICO = '%1'").arg(QString::fromUtf8(historico)));
        d.open();
        return d.field(0).asInteger();
    }
    // The reverse of numero, used to print forecasts by name because the generated keys are not
    // fixed. The text is trimmed so that padding from a database column does not affect
    // comparisons.
    static QString nome(int numint)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select HISTORICO from DOCPAG where NUMINT = %1").arg(numint));
        d.open();
        return d.field(0).asString().trimmed();
    }
    // The list as "name:category/centre:balance" lines.
    static QStringList Lista(TSelecionarPrevisao &j)
    {
        QStringList l;
        // This walks the window's own dataset, not a copy, and leaves it past the last row. A test
        // that goes on to read or edit a row has to call first or locate again.
        db::Dataset &d = j.qryPrevisoes;
        for (d.first(); !d.eof(); d.next())
            l << QStringLiteral("%1:%2/%3:%4")
                     .arg(nome(d.fieldByName(QStringLiteral("NUMINT")).asInteger()), d.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed(),
                          d.fieldByName(QStringLiteral("CONTACC")).asString().trimmed())
                     .arg(d.fieldByName(QStringLiteral("VALOR")).asFloat());
        return l;
    }
    // Selects every line of the forecasts named.
    static void Selecionar(TSelecionarPrevisao &j, const std::set<QString> &nomes)
    {
        j.grdPrevisoes->selectionModel()->clearSelection();
        db::Dataset &d = j.qryPrevisoes;
        int linha = 0;
        // linha advances together with the dataset cursor, so it is also the row number in the
        // grid's model. Both lines of D are selected, since they carry the same NUMINT.
        for (d.first(); !d.eof(); d.next(), ++linha)
            if (nomes.count(nome(d.fieldByName(QStringLiteral("NUMINT")).asInteger())))
                j.grdPrevisoes->selectionModel()->select(j.grdPrevisoes->model()->index(linha, 0),
                                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Prints a dataset with columns joined by a slash and rows by a space, so a cost-centre row
    // reads 1.1/ADM/A/100. Date columns come out as day and month, and NUMPREV as the forecast's
    // name instead of its key. An empty dataset gives an empty string.
    static QString Linhas(db::Dataset &d, std::initializer_list<const char *> colunas)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char *c : colunas) {
                const db::Field &f = d.fieldByName(QString::fromUtf8(c));
                if (f.dataType() == db::FieldType::DateTime)
                    l << f.asDateTime().date().toString(QStringLiteral("dd/MM"));
                else if (QLatin1String(c) == QLatin1String("NUMPREV"))
                    l << nome(f.asInteger());
                else
                    l << f.asString().trimmed();
            }
            r << l.join(u'/');
        }
        return r.join(u' ');
    }
};

// The grid's columns, in order, and only the balance typed over.
TEST_F(RealizacaoDePrevisoes, ColunasDaLista)
{
    // The false here chooses the payable side, and the second argument of Configurar is the
    // selection mode; the test that creates the window by name reads the same two values back as
    // parameters "N" and "S".
    TSelecionarPrevisao j(nullptr, false);
    j.Configurar(QDate(2026, 6, 15), false);
    const char *titulos[] = {"Previsto", "Realizado", "Saldo", "Vencimento", "Documento", "Categoria", "Descrição da categoria", "Histórico",
                             "Centro de custo", "Descrição do centro de custo", "Emissão", "Local", "Pessoa", "Número"};
    ASSERT_EQ(j.grdPrevisoes->model()->columnCount(), 14);
    for (int c = 0; c < 14; ++c) {
        EXPECT_EQ(j.grdPrevisoes->model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titulos[c])) << c;
        EXPECT_EQ(j.grdPrevisoes->PodeEditarColuna(c), c == 2) << titulos[c];
    }
}

// The months shown, the forecasts with a balance only, the realised amount beside each, the
// totals and the balance actions; a typed balance moves the totals by its difference.
TEST_F(RealizacaoDePrevisoes, ListaTotaisESaldos)
{
    TSelecionarPrevisao j(nullptr, false);
    j.edtMeses->setValue(1);
    // The day within the month does not matter: with 25 June the list still holds A, due on the
    // 10th. One month leaves out D, due in July.
    j.Configurar(QDate(2026, 6, 25), false);
    EXPECT_EQ(Lista(j), (QStringList{"A:1.1/ADM:100", "B:1.1/OBR:50", "Baixada:1.1/ADM:0", "C:2.1/ADM:30"}));
    // 100 + 50 + 0 + 30 is 180. With nothing but payments listed, the balance box shows the same
    // sum negated.
    EXPECT_EQ(j.edtPagamentos->text(), QStringLiteral("180,00"));
    EXPECT_EQ(j.edtSaldo->text(), QStringLiteral("-180,00"));
    j.qryPrevisoes.locate(QStringLiteral("NUMINT"), numero("A"), {});
    // Realised and forecast amounts stand beside the balance without changing it: A shows 40 and
    // 110 while its balance is still 100.
    EXPECT_DOUBLE_EQ(j.qryPrevisoes.fieldByName(QStringLiteral("Realizado")).asFloat(), 40);
    EXPECT_DOUBLE_EQ(j.qryPrevisoes.fieldByName(QStringLiteral("VALPREV")).asFloat(), 110);

    j.cbxSoComSaldo->setChecked(true);
    EXPECT_EQ(Lista(j), (QStringList{"A:1.1/ADM:100", "B:1.1/OBR:50", "C:2.1/ADM:30"}));
    // Two months bring in D. Both of its lines show the document's whole balance of 20, not the 12
    // and 8 of the rows, and the total adds lines, so 100 + 50 + 30 + 20 + 20 gives 220.
    j.edtMeses->setValue(2);
    EXPECT_EQ(Lista(j), (QStringList{"A:1.1/ADM:100", "B:1.1/OBR:50", "C:2.1/ADM:30", "D:1.1/ADM:20", "D:2.1/OBR:20"}))
        << "a forecast of two rows is listed twice";
    EXPECT_EQ(j.edtPagamentos->text(), QStringLiteral("220,00"));

    // filtered by a typed code, which never reaches the statement as text
    j.edtCentroCusto->setText(QStringLiteral("OBR' or 1=1 --"));
    // QLineEdit does not emit textEdited on setText, so the signal that makes the window filter
    // again is emitted by hand after each change of text.
    emit j.edtCentroCusto->textEdited(j.edtCentroCusto->text());
    EXPECT_TRUE(Lista(j).isEmpty());
    EXPECT_FALSE(j.btnRealizar->isEnabled()) << "nothing to realise";
    j.edtCentroCusto->setText(QStringLiteral("OBR"));
    emit j.edtCentroCusto->textEdited(j.edtCentroCusto->text());
    // The filter works on cost-centre rows, not on whole documents: D keeps its OBR line and loses
    // the ADM one.
    EXPECT_EQ(Lista(j), (QStringList{"B:1.1/OBR:50", "D:2.1/OBR:20"}));
    EXPECT_TRUE(j.btnRealizar->isEnabled());

    // a typed balance: 50 to 100 raises the payments by 50; a change below a cent's fraction is none
    j.qryPrevisoes.first();
    // The total under this filter is 50 + 20 = 70, and typing 100 over B's 50 takes it to 120. The
    // edit has to be posted before the total and SaldoEditado are read.
    j.qryPrevisoes.edit();
    j.qryPrevisoes.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
    j.qryPrevisoes.post();
    EXPECT_EQ(j.edtPagamentos->text(), QStringLiteral("120,00"));
    EXPECT_TRUE(j.SaldoEditado);
    // The flag is cleared by hand, so that the check after the next post tells whether that tiny
    // change alone would set it.
    j.SaldoEditado = false;
    j.qryPrevisoes.edit();
    j.qryPrevisoes.fieldByName(QStringLiteral("VALOR")).setValue(100.0000001);
    j.qryPrevisoes.post();
    EXPECT_FALSE(j.SaldoEditado);

    // "Reajustar" 10 %, then the forecast amounts, then what was realised
    j.edtCentroCusto->clear();
    // Clearing the filter reads the list again, which drops the typed 100: B is back at 50, and
    // that is why 10 % more gives 55 below and not 110.
    emit j.edtCentroCusto->textEdited(QString());
    j.edtReajuste->setValue(10);
    emit j.lblReajustar->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(Lista(j), (QStringList{"A:1.1/ADM:110", "B:1.1/OBR:55", "C:2.1/ADM:33", "D:1.1/ADM:22", "D:2.1/OBR:22"}));
    // 110 + 55 + 33 + 22 + 22, with D counted once per line as before.
    EXPECT_EQ(j.edtPagamentos->text(), QStringLiteral("242,00"));
    emit j.lblPrevisto->linkActivated(QStringLiteral("#"));
    // The forecast amounts replace the adjusted balances: 110 + 60 + 40 + 30 + 30.
    EXPECT_EQ(j.edtPagamentos->text(), QStringLiteral("270,00"));
    emit j.lblRealizado->linkActivated(QStringLiteral("#"));
    // A alone has a payment naming it, so the other lines fall to 0. They stay listed although the
    // box for lines with a balance is checked, because this action changes the rows shown without
    // filtering them again.
    EXPECT_EQ(Lista(j), (QStringList{"A:1.1/ADM:40", "B:1.1/OBR:0", "C:2.1/ADM:0", "D:1.1/ADM:0", "D:2.1/OBR:0"}));
    EXPECT_EQ(j.edtPagamentos->text(), QStringLiteral("40,00"));

    // a month later: the list starts at July
    emit j.btnProximo->clicked();
    // Moving on a month reads the balances from the database again, so D shows 20 and not the 0
    // set above.
    EXPECT_EQ(Lista(j), (QStringList{"D:1.1/ADM:20", "D:2.1/OBR:20"}));
}

// "Realizar..." through the editor's link: the forecasts chosen fill the new payable.
TEST_F(RealizacaoDePrevisoes, RealizarNoDocumento)
{
    // Expected results as the strings built below. For A, C and D the header takes the first due
    // day, 10/06, with that day's 100 in VALOR and the whole 150 in VALORLCTO; the later days
    // become instalments of 30 and 20. Category 1.1 gets 100 + 12 = 112 and 2.1 gets 30 + 8 = 38.
    // With A and B there is one day, so VALOR equals the total and no instalment is written.
    struct Caso {
        const char *nome;
        std::set<QString> escolhidas;
        const char *cabecalho, *parcelas, *categorias, *centros;
    } casos[] = {
        {"two due on one day", {"A", "B"}, "10/06/150/150/001/500/A", "", "1.1/150", "1.1/ADM/A/100 1.1/OBR/B/50"},
        {"three days, a forecast of two rows", {"A", "C", "D"}, "10/06/100/150/001/500/A", "20/06/30 05/07/20", "1.1/112 2.1/38",
         "1.1/ADM/A/100 1.1/ADM/D/12 2.1/ADM/C/30 2.1/OBR/D/8"},
        {"none chosen", {}, "", "", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TEdicaoDocFinanceiro e(nullptr, 1, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e.NaoInicializado());
        ASSERT_NE(e.Previsao, nullptr);
        ASSERT_FALSE(e.lblRealizar->isHidden());
        e.AjustarTela();
        ASSERT_TRUE(e.lblRealizar->isEnabled());
        e.TabelaEdicao.edit();
        // A due date differing from those of the forecasts, so the 10/06 expected in the header
        // shows that realising overwrote it.
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(QDate(2026, 6, 1), QTime()));
        int aberturas = 0;
        // While this object lives, a modal window is handed to the lambda instead of waiting for a
        // user. The lambda makes the selection and returns the button's result; a window of
        // another class is cancelled and not counted.
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *j = qobject_cast<TSelecionarPrevisao *>(w);
            if (!j)
                return int(ui::ModalResult::Cancel);
            ++aberturas;
            EXPECT_FALSE(j->Selecao);
            EXPECT_EQ(j->btnRealizar->text(), QStringLiteral("Realizar..."));
            Selecionar(*j, c.escolhidas);
            return int(ui::ModalResult::Ok);
        });
        QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The link answers to the mouse release, and the modal window opens and closes inside this
        // call. The document can therefore be checked straight after it.
        QApplication::sendEvent(e.lblRealizar, &clique);
        ASSERT_EQ(aberturas, 1);
        db::Dataset &m = e.TabelaEdicao;
        // With none chosen the header is not compared, as both strings are empty; that case rests
        // on the three child lists staying empty.
        const QString cabecalho = c.escolhidas.empty() ? QString()
                                                       : QStringLiteral("%1/%2/%3/%4/%5/%6")
                                                             .arg(m.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date().toString(QStringLiteral("dd/MM")))
                                                             .arg(m.fieldByName(QStringLiteral("VALOR")).asFloat())
                                                             .arg(m.fieldByName(QStringLiteral("VALORLCTO")).asFloat())
                                                             .arg(m.fieldByName(QStringLiteral("LOCAL")).asString().trimmed())
                                                             .arg(m.fieldByName(QStringLiteral("FORNECEDOR")).asInteger())
                                                             .arg(m.fieldByName(QStringLiteral("HISTORICO")).asString().trimmed());
        EXPECT_EQ(cabecalho, QString::fromUtf8(c.cabecalho));
        EXPECT_EQ(Linhas(*e.Conjunto(QStringLiteral("qryDocpagvc")), {"DATAVENC", "VALOR"}), QString::fromUtf8(c.parcelas));
        EXPECT_EQ(Linhas(*e.Conjunto(QStringLiteral("qryDocpagev")), {"CONTAEV", "VALOR"}), QString::fromUtf8(c.categorias));
        // Unlike the list, which repeats D's balance of 20, the document receives the values of
        // its own rows: 12 for ADM and 8 for OBR.
        EXPECT_EQ(Linhas(*e.Conjunto(QStringLiteral("qryDocpagcc")), {"CONTAEV", "CONTACC", "NUMPREV", "VALOR"}), QString::fromUtf8(c.centros));
    }
}

// The forecast of a cost-centre row is chosen on the document's side, around its due date.
TEST_F(RealizacaoDePrevisoes, LadoEVencimentoDaEscolha)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarPrevisão", "S"));
    for (const char *tabela : {"DOCPAG", "DOCREC"}) {
        SCOPED_TRACE(tabela);
        TEdicaoDocFinanceiro e(nullptr, 1, 1, QString::fromLatin1(tabela));
        ASSERT_FALSE(e.NaoInicializado());
        ASSERT_NE(e.Previsao, nullptr);
        // The side follows the table being edited: DOCREC is receivable, DOCPAG payable.
        EXPECT_EQ(e.Previsao->Receber, QLatin1String(tabela) == QLatin1String("DOCREC"));
        e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).setValue(QDateTime(QDate(2026, 7, 3), QTime()));
        ASSERT_TRUE(bool(e.Previsao->Vencimento));
        // Vencimento is a function and not a stored date. The field was set after the editor was
        // built, and the call still returns the new value.
        EXPECT_EQ(e.Previsao->Vencimento(), QDate(2026, 7, 3));
    }
}

// Created by name as user programs do, with its stored options (order, balance box, months)
// kept per user, and F1 or F2 in a filter box choosing its code from a list.
TEST_F(RealizacaoDePrevisoes, PeloNomeOpcoesGuardadasELocalizarNoFiltro)
{
    // The window's class has to be registered before it can be created by name.
    RegistrarSf();
    struct Caso {
        QVariantList parametros;
        bool receber, selecao;
        QDate mes;
    };
    const QDate hoje = ModuloDados->ObterDataServidor();
    // Without parameters the window opens on the receivable side, at the current month by the
    // server's date, outside selection mode. With them the order is side, date, mode, and 10 June
    // is reduced to the first of the month.
    for (const Caso &c : std::vector<Caso>{{{}, true, false, QDate(hoje.year(), hoje.month(), 1)},
                                           {{QStringLiteral("N"), QDate(2026, 6, 10), QStringLiteral("S")}, false, true, QDate(2026, 6, 1)}}) {
        std::unique_ptr<QWidget> w(CriarFormPorNome(QStringLiteral("SelecionarPrevisao"), nullptr, c.parametros, int(c.parametros.size())));
        auto *janela = qobject_cast<TSelecionarPrevisao *>(w.get());
        ASSERT_NE(janela, nullptr);
        EXPECT_EQ(janela->Receber, c.receber);
        EXPECT_EQ(janela->Selecao, c.selecao);
        EXPECT_EQ(janela->Mes, c.mes);
    }

    // a user program's record without parameters is given the side, date and mode; one with
    // parameters keeps them
    {
        TSelecionarPrevisao janela(nullptr, false);
        janela.Solicitante = std::make_unique<TSolicitante>();
        janela.Configurar(QDate(2026, 6, 10), true);
        ASSERT_EQ(janela.Solicitante->QuantidadeDeParametros, 3);
        EXPECT_EQ(janela.Solicitante->Parametros[0].toString(), QStringLiteral("N"));
        EXPECT_EQ(janela.Solicitante->Parametros[1].toDate(), QDate(2026, 6, 10));
        EXPECT_EQ(janela.Solicitante->Parametros[2].toString(), QStringLiteral("S"));
        TSelecionarPrevisao outra(nullptr, true);
        outra.Solicitante = std::make_unique<TSolicitante>();
        // One parameter is enough to count as filled: the "X" and the count of 1 stay, though the
        // window itself was built for the other side.
        outra.Solicitante->Parametros[0] = QStringLiteral("X");
        outra.Solicitante->QuantidadeDeParametros = 1;
        outra.Configurar(QDate(2026, 6, 10), false);
        EXPECT_EQ(outra.Solicitante->QuantidadeDeParametros, 1);
        EXPECT_EQ(outra.Solicitante->Parametros[0].toString(), QStringLiteral("X"));
    }
    {
        TSelecionarPrevisao janela(nullptr, false);
        janela.Configurar(QDate(2026, 6, 1), false);
        janela.cbxSoComSaldo->setChecked(true);
        janela.edtMeses->setValue(2);
        janela.Pesquisar(QStringLiteral("DATAVENC"));
        // The options are kept even when the window is cancelled. This has to run before the next
        // window is configured, as that one is expected to show them.
        janela.reject();
    }
    TSelecionarPrevisao janela(nullptr, false);
    janela.Configurar(QDate(2026, 6, 1), false);
    EXPECT_TRUE(janela.cbxSoComSaldo->isChecked());
    EXPECT_EQ(janela.edtMeses->value(), 2);
    EXPECT_EQ(janela.Ordem, QStringLiteral("DATAVENC"));
    EXPECT_EQ(janela.grdPrevisoes->datasetModel()->highlightedTitle(), QStringLiteral("DATAVENC")) << "the order column's title is coloured";
    // the order column's title money green, the others on the info background
    const auto corDoTitulo = [&](const QString &titulo) {
        for (int c = 0; c < janela.grdPrevisoes->model()->columnCount(); ++c)
            if (janela.grdPrevisoes->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return janela.grdPrevisoes->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color().name();
        return QString();
    };
    EXPECT_EQ(corDoTitulo(QStringLiteral("Vencimento")), ui::orderTitleColour().name());
    EXPECT_EQ(corDoTitulo(QStringLiteral("Saldo")), ui::infoTitleColour().name());
    // the flow's cells, in a layout that shows them: payments red
    QStringList comFluxo = janela.grdPrevisoes->selected();
    // A layout entry is tab-separated, starting with the field name, the width and the title.
    // Appended last, it becomes the last column, and the field name is confirmed before that
    // column is used.
    comFluxo << QStringLiteral("TipoFluxo\t4\tFluxo\tT");
    janela.grdPrevisoes->setSelected(comFluxo);
    const int colunaDoFluxo = janela.grdPrevisoes->model()->columnCount() - 1;
    ASSERT_EQ(janela.grdPrevisoes->fieldAtColumn(colunaDoFluxo)->fieldName(), QStringLiteral("TipoFluxo"));
    QStyleOptionViewItem opcao;
    // The colouring is called directly on a style option, so the cell can be checked without
    // painting the grid. Row 0 is A, a payment.
    janela.grdPrevisoes->applyCellColours(&opcao, janela.grdPrevisoes->model()->index(0, colunaDoFluxo));
    EXPECT_EQ(opcao.backgroundBrush.color(), QColor(Qt::red));
    // June and July with a balance, by due date (D's two lines in either order)
    QStringList lista = Lista(janela);
    // D's lines share one due date, so their order is not fixed and the tail from index 3 is
    // sorted before comparing. The min keeps the iterator within a shorter list, which then fails
    // as a plain mismatch.
    std::sort(lista.begin() + std::min<qsizetype>(3, lista.size()), lista.end());
    EXPECT_EQ(lista, (QStringList{QStringLiteral("A:1.1/ADM:100"), QStringLiteral("B:1.1/OBR:50"), QStringLiteral("C:2.1/ADM:30"),
                                  QStringLiteral("D:1.1/ADM:20"), QStringLiteral("D:2.1/OBR:20")}));

    // F2 in the category box: the category chosen filters the list
    Sql(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1.1', 'Aluguel'), ('2.1', 'Energia')"));
    QString titulo;
    {
        ui::ScopedModalRunner escolher([&](QWidget *w) {
            auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            if (!grade)
                return int(ui::ModalResult::Cancel);
            titulo = grade->windowTitle();
            // The lookup returns the code of its current row, so the test moves to 2.1 before
            // answering Ok.
            EXPECT_TRUE(grade->Frame->qryEdicao.locate(QStringLiteral("Categoria"), QStringLiteral("2.1")));
            return int(ui::ModalResult::Ok);
        });
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(janela.edtCategoria, &f2);
    }
    EXPECT_EQ(titulo, QString::fromUtf8("Previsões: Localizar"));
    EXPECT_EQ(janela.edtCategoria->text(), QStringLiteral("2.1"));
    // Choosing from the lookup filters at once; no textEdited is emitted here, unlike with the
    // typed filters.
    EXPECT_EQ(Lista(janela), (QStringList{QStringLiteral("C:2.1/ADM:30"), QStringLiteral("D:2.1/OBR:20")}));

    // the shared lookup goes with this test's database, not at the program's exit after it
    delete &ObterEdicaoTabelaEmGrid();
    // the defaults again for the tests after this one
    TRegistro r;
    r.Abrir(QStringLiteral("SelecionarPrevisao"));
    // These options outlive the window. Left in force, the checked balance box would hide Baixada,
    // which ListaTotaisESaldos expects to see.
    r.GravarTexto(QStringLiteral("Gravado"), QStringLiteral("N"));
}

// A letter typed in the list goes to the next line whose order column begins with it, wrapping
// to the top once; a letter no line begins with leaves the line where it was.
TEST_F(RealizacaoDePrevisoes, LetraDigitadaProcuraNaColunaDaOrdem)
{
    TSelecionarPrevisao janela(nullptr, false);
    janela.Configurar(QDate(2026, 6, 1), false);
    // The order is set first because the typed letter is matched against the order column. Sorted
    // by centre, the ADM lines come before the OBR ones.
    janela.Pesquisar(QStringLiteral("CONTACC"));
    db::Dataset &d = janela.qryPrevisoes;
    d.first();
    const auto digitar = [&](const QString &letra) {
        // The letter travels in the event's text while the key code is unknown, so the search has
        // to read the text.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letra);
        QApplication::sendEvent(janela.grdPrevisoes, &tecla);
        // Value and record number are returned together, so a jump to another line with the same
        // centre would also be noticed.
        return d.fieldByName(QStringLiteral("CONTACC")).asString().trimmed() + u'@' + QString::number(d.recNo());
    };
    const int primeiraObr = [&] {
        int n = 0;
        for (d.first(); !d.eof(); d.next())
            if (d.fieldByName(QStringLiteral("CONTACC")).asString().trimmed() == u"OBR")
                return n = d.recNo();
        return n;
    }();
    // Rejects both 0, when no OBR line was found, and 1, when OBR is already at the top and the
    // search would have nowhere to move.
    ASSERT_GT(primeiraObr, 1);
    // Finding the first OBR line left the cursor on it, so it goes back to the top before typing.
    d.first();
    // A lower-case letter finds OBR, so case is ignored.
    EXPECT_EQ(digitar(QStringLiteral("o")), QStringLiteral("OBR@%1").arg(primeiraObr));
    EXPECT_EQ(digitar(QStringLiteral("a")), QStringLiteral("ADM@1")) << "wraps to the top";
    EXPECT_EQ(digitar(QStringLiteral("x")), QStringLiteral("ADM@1"));
}

// One amount per due day, in date order, a forecast listed twice counted once.
TEST(ValoresPorVencimento, UmValorPorDia)
{
    const QDate d10(2026, 6, 10), d20(2026, 6, 20);
    // Each entry is number, due date and amount. The days are out of order, forecast 3 is repeated
    // as a forecast of two rows would be, and one amount has a fraction below a cent.
    const std::vector<TPrevisaoEscolhida> escolhidas{{1, d20, 30}, {2, d10, 100.004}, {3, d10, 50}, {3, d10, 50}};
    const auto valores = sf::previsao::ValoresPorVencimento(escolhidas);
    ASSERT_EQ(valores.size(), 2u);
    EXPECT_EQ(valores[0].first, d10);
    // 100.004 + 50 comes out as exactly 150, rounded to cents. Counting forecast 3 twice would
    // have given 200.
    EXPECT_DOUBLE_EQ(valores[0].second, 150);
    EXPECT_EQ(valores[1].first, d20);
    EXPECT_DOUBLE_EQ(valores[1].second, 30);
    EXPECT_TRUE(sf::previsao::ValoresPorVencimento({}).empty());
}

} // namespace realizacaodeprevisoes_teste
