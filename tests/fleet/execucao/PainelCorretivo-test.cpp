// The single-item corrective layout of the order editor: the colours of results and
// measurements, the panels a service shows, and its save with the order's one service.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/PainelCorretivo.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These checks call free functions directly, with no fixture, database or window. Each class name
// is paired with six hex digits in the order blue, green, red: "Vermelho" gives 0000FF, with red
// in the last pair, and "Laranja" gives 00A5FF.
TEST(CoresDoPainelCorretivo, ResultadosEMedicoes)
{
    // The list is split at the commas and the blank after a comma is dropped, so "Verde,
    // Vermelho,Laranja" yields three clean names, in the order given.
    EXPECT_EQ(PreencherResultados(QStringLiteral("Verde, Vermelho,Laranja")),
              (QStringList{QStringLiteral("Verde=00FF00"), QStringLiteral("Vermelho=0000FF"), QStringLiteral("Laranja=00A5FF")}));
    // The whole name must match: "verde claro" begins with a known colour and still falls back to
    // black, as do an unknown word and the empty text.
    for (const char *outro : {"Roxo", "", "verde claro"})
        EXPECT_EQ(ObterCorDoResultado(QString::fromLatin1(outro)), QStringLiteral("000000")) << outro;
    // The hyphenated name is a colour of its own, and 008080 holds equal green and red with no
    // blue. The lower-case spelling is accepted as given here.
    EXPECT_EQ(ObterCorDoResultado(QStringLiteral("verde-amarelo")), QStringLiteral("008080"));

    // Both numbers are optional, since a service may be unmeasured and a range may lack its upper
    // limit; the two gaps lead to different results.
    struct Caso {
        std::optional<double> medicao, limite;
        TCorDaMedicao cor;
    };
    // The first two rows pin the tolerance: an excess of 0.0000005 over the limit 10 is red, one
    // of 0.0000004 still counts as on the limit. A missing measurement against a known limit is
    // Normal, while a missing limit gives SemCor whatever was measured.
    const Caso casos[] = {
        {10.0000005, 10.0, TCorDaMedicao::Vermelha},
        {10.0000004, 10.0, TCorDaMedicao::Normal},
        {10.0, 10.0, TCorDaMedicao::Normal},
        {3.0, 10.0, TCorDaMedicao::Normal},
        {std::nullopt, 10.0, TCorDaMedicao::Normal},
        // a range without an upper limit says nothing: no colour, not red against 0
        {10.0000005, std::nullopt, TCorDaMedicao::SemCor},
        {0.5, std::nullopt, TCorDaMedicao::SemCor},
    };
    // The -1 from value_or appears in the failure text alone, standing for an absent number; the
    // comparison itself receives the empty optional.
    for (const Caso &c : casos)
        EXPECT_EQ(CorDaMedicao(c.medicao, c.limite), c.cor) << c.medicao.value_or(-1) << " / " << c.limite.value_or(-1);
}

TEST(PaineisDoPainelCorretivo, ModosESubconjuntos)
{
    // The three flags are the panels expected for one text of the mode box. At most one of them is
    // true in each row, and the generic mode shows none of the three.
    struct Modo {
        const char *texto;
        bool compartimento, subconjunto, pneu;
    };
    for (const Modo &m : {Modo{"genérica", false, false, false}, Modo{"em compartimento", true, false, false}, Modo{"em subconjunto", false, true, false},
                          Modo{"em pneu", false, false, true}}) {
        // PaineisDoModo returns an optional, empty for a text it does not know. The literals are
        // read as UTF-8 because "genérica" has an accent that must match.
        const auto p = PaineisDoModo(QString::fromUtf8(m.texto));
        // The fatal assertion ends the test here if the text was not recognised, so the lines
        // below never dereference an empty optional.
        ASSERT_TRUE(p) << m.texto;
        EXPECT_EQ(p->compartimento, m.compartimento) << m.texto;
        EXPECT_EQ(p->subconjunto, m.subconjunto) << m.texto;
        EXPECT_EQ(p->pneu, m.pneu) << m.texto;
    }
    EXPECT_FALSE(PaineisDoModo(QStringLiteral("outro"))) << "any other text changes nothing";

    // The type letter of the service decides which unit panels show and how the panel of the new
    // unit is captioned; the caption is empty when that panel is hidden.
    struct Sub {
        bool emSubconjunto;
        const char *tipo;
        bool novo, retirado;
        const char *legenda;
    };
    // "T" exchanges and shows both units, "R" removes and shows the old one, "C" places and shows
    // the new one. The last row has the type "C" outside the subassembly mode: the type is then
    // ignored and the result is the same as for a removal.
    for (const Sub &s : {Sub{true, "T", true, true, "Subconjunto substituto"}, Sub{true, "R", false, true, ""},
                         Sub{true, "C", true, false, "Subconjunto colocado"}, Sub{false, "C", false, true, ""}}) {
        const TPaineisDoSubconjunto p = PaineisDoSubconjunto(s.emSubconjunto, QString::fromLatin1(s.tipo));
        EXPECT_EQ(p.novo, s.novo) << s.tipo;
        EXPECT_EQ(p.retirado, s.retirado) << s.tipo;
        EXPECT_EQ(p.legendaDoNovo, QString::fromLatin1(s.legenda)) << s.tipo;
    }
    // The mark is a count of calendar days: from 1 March to 31 March is 30, and the ten hours on
    // the second date add nothing.
    EXPECT_EQ(MarcacaoEmDias(QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 31), QTime(10, 0))), 30);
}

// A compartment ME01 "Medição" service of group G1 on E1, with the range of CAT's compartment MOT.
class PainelCorretivo : public FrotaDaOS {
protected:
    // The base set-up comes first because the inserts below need its connection. When it leaves
    // ModuloDados null there is no database to fill, and the method returns before the first
    // statement.
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        // This option makes the editor build the single-item panel. It is read when an editor is
        // constructed, so it has to be set before a test creates its TEdicaoOS; without it
        // pnlCorretivo is null.
        DefinirPersonalizacaoCliente(12, true);
        // Created after the database is ready and paired with LiberarModuloVeiculo in TearDown.
        CriarModuloVeiculo();
        // E1 is vehicle 1. Tests rely on that number when they change the machine's meter unit or
        // mount tyres on it, and 1100 is the mark they use to conclude a service.
        Maquina(QStringLiteral("E1"), 1, {1000, 1100});
        Sql(QString::fromUtf8("insert into GrupoServ (CODIGO, Descricao) values ('G1', 'Medições')"));
        // The three services differ in Tipo, which decides what the panel shows: "Medição" brings
        // the measurement and its range, "Análise de óleo" the result classes, and "Revisão"
        // neither. The classes are stored as comma-separated text, with and without blanks after
        // the commas.
        Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, GrupoServ, RESULTADO) values ('ME01', 'Folga', 'Medição', 'G1', 'Verde,Vermelho'), "
                              "('AN01', 'Amostra', 'Análise de óleo', 'G1', 'Verde, Vermelho, Laranja'), ('GE01', 'Aperto', 'Revisão', 'G1', null)"));
        Sql(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')"));
        Sql(QStringLiteral("insert into COMPARTMOD (MODELO, Compartimento) values ('CAT', 'MOT')"));
        // This is the single range in the table, 1 to 10, so a test can change its upper limit
        // with an update that has no where clause.
        Sql(QString::fromUtf8("insert into FaixaMedSv (Modelo, Compartimento, Serviço, LIMITE_INF, LIMITE_SUP) values ('CAT', 'MOT', 'ME01', 1, 10)"));
    }
    // GoogleTest calls this even when SetUp returned early. The options are undone here because
    // they are set through free functions and would otherwise still hold for the next test; the
    // base is taken down last, as it was set up first.
    void TearDown() override
    {
        LiberarModuloVeiculo();
        DesligarTodasAsPersonalizacoes();
        // An empty value withdraws the per-operator restriction of places that
        // LocalDoRamoDoEquipamento switches on.
        DefinirUsarCentroCustoPorOperador(std::nullopt);
        FrotaDaOS::TearDown();
    }
    // A corrective order of E1 with its one service in MOT; its number.
    int Corretiva(const char *servico)
    {
        // the first is 2026OF100001C
        const int n = Contar(QStringLiteral("OSINTERNASM")) + 1;
        // The sequence number is the count of orders plus one, padded to five digits: with two
        // orders stored the next code is 2026OF100003C. Codes stay distinct as long as a test
        // deletes no order before calling this again.
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values ('2026OF1%1C', 'M', 'C', 'E1', '2026-03-02', 'OF1')")
                .arg(n, 5, 10, QLatin1Char('0')));
        // The insert gives no NUMOS, so the key is read back as the highest one, which is the row
        // just added.
        const int numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
        // The row starts pending ("P") and in compartment MOT. Tests on subassemblies set
        // COMPARTIMENTO back to null themselves.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, GrupoServ, CODSERVICO, TIPO, TIPOITEMOS, STATUS, COMPARTIMENTO) values "
                           "(%1, 1, 'G1', '%2', 'C', '1', 'P', 'MOT')")
                .arg(numos)
                .arg(QLatin1String(servico)));
        return numos;
    }
    // Person 7, a requester of the branch of OF1.
    static void Requisitante()
    {
        // A person is offered in the lists through three rows: the register with its inactive
        // flag, the class "Funcionário", and the employee row with role and branch.
        // ListasDosCodigos has a person without the class row, who is not offered.
        Sql(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Ana', 'N')"));
        Sql(QString::fromUtf8("insert into CLASSCAD (NUMCAD, Classe) values (7, 'Funcionário')"));
        Sql(QString::fromUtf8("insert into Funcionário (NUMFUN, Função, filial) values (7, 'REQUISITANTE', '01')"));
    }
    // The services on a subassembly of group G1: exchange TR01, removal RE01, placement CO01; the
    // unit VELHO on E1 and NOVO in the workshop's stock, both of MOT.
    static void Subconjuntos()
    {
        // The last column is the letter that drives the rules: "T" needs the removed unit, and the
        // placed one on conclusion; "R" needs the removed unit; "C" needs the placed one.
        Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, GrupoServ, ServicoEmSubconjunto, TipoDeServicoSubconjunto) values "
                              "('TR01', 'Troca do motor', 'Revisão', 'G1', 'S', 'T'), ('RE01', 'Retirada do motor', 'Revisão', 'G1', 'S', 'R'), "
                              "('CO01', 'Colocação do motor', 'Revisão', 'G1', 'S', 'C')"));
        // Ties each of the three services to the compartment whose units it handles.
        Sql(QStringLiteral("insert into SERVTIPOSUBCONJSM (CODSERVICO, COMPARTIMENTO) values ('TR01', 'MOT'), ('RE01', 'MOT'), ('CO01', 'MOT')"));
        Sql(QStringLiteral("insert into MODELOSUBCONJSM (CODIGO, DESCRICAO) values ('M1', 'Motor diesel')"));
        // A null EQUIPAMENTO is what makes NOVO a free unit; VELHO is mounted because it names E1.
        // The keys are left to the database, so tests look up ID_SUBCONJ by the unit's code.
        Sql(QString::fromUtf8("insert into SUBCONJSM (CODIGO, MODELO, COMPARTIMENTO, EQUIPAMENTO, LocalDeEstoque, MARCACUM, Situação) values "
                              "('VELHO', 'M1', 'MOT', 'E1', 'OF1', 120, 'Estoque'), ('NOVO', 'M1', 'MOT', null, 'OF1', 40, 'Estoque')"));
    }
    // Opens the order through the editor's search box, as an operator would. Tests that read the
    // same order repeatedly call CarregarOS with the number instead.
    static void Abrir(TEdicaoOS &j, int numos)
    {
        j.edtBuscarOS->setText(QString::number(numos));
        j.BuscarOS();
    }
    // Types over whatever the box holds. The value is taken when the box loses the focus, so after
    // the last call a test moves the focus to another control before it saves or checks. An empty
    // text types nothing and merely leaves the content selected.
    static void Digitar(QWidget *w, const QString &texto)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, texto);
    }
    // Returns the message of an EErro thrown by the call, or an empty text when it returns
    // normally; other exceptions pass through. It suits the refusals that GravarOS throws, as for
    // a missing service or place. Refusals raised inside the transaction are shown through the
    // presenter, with false returned.
    static QString Mensagem(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
};

// Only the single-item layout shows the panel; the standard one keeps its items page.
TEST_F(PainelCorretivo, SoNoLeiauteDeUmItem)
{
    // The option is on here, yet this editor, built with 1 as its third argument, has no panel:
    // both the option and the corrective kind are needed.
    TEdicaoOS padrao(nullptr, false, 1, 1);
    EXPECT_EQ(padrao.pnlCorretivo, nullptr);
    EXPECT_TRUE(padrao.pgcOS->isTabVisible(1));
    TEdicaoOS corretiva(nullptr, false, 2, 2);
    ASSERT_NE(corretiva.pnlCorretivo, nullptr);
    // The items page is hidden since the panel takes its place, so an order has one way of
    // entering its service, not two.
    EXPECT_FALSE(corretiva.pgcOS->isTabVisible(1));
    // The option is turned off with the previous editor still alive; the next editor built follows
    // the new setting and falls back to the standard layout.
    DesligarTodasAsPersonalizacoes();
    TEdicaoOS semOpcao(nullptr, false, 2, 2);
    EXPECT_EQ(semOpcao.pnlCorretivo, nullptr);
}

// "Medição:" on a measured service: red above the upper limit beyond the tolerance, white on
// it, and no colour where the range has no upper limit (nor a range at all).
TEST_F(PainelCorretivo, CorDaMedicao)
{
    const int numos = Corretiva("ME01");
    struct Caso {
        const char *limite;
        double medicao;
        TCorDaMedicao cor;
    };
    // The order of the rows matters, as one editor goes through them all: red, white, no colour,
    // red again. The row with the limit "null" proves that a colour set earlier is removed, and
    // the last that it returns.
    const Caso casos[] = {
        {"10", 10.0000005, TCorDaMedicao::Vermelha},
        {"10", 10, TCorDaMedicao::Normal},
        {"null", 10.0000005, TCorDaMedicao::SemCor},
        {"10", 12, TCorDaMedicao::Vermelha},
    };
    // one editor, the order opened again for each range: the colour follows, also back to none
    TEdicaoOS j(nullptr, false, 2, 2);
    TPainelCorretivo *p = j.pnlCorretivo;
    for (const Caso &c : casos) {
        Sql(QStringLiteral("update FaixaMedSv set LIMITE_SUP = %1").arg(QLatin1String(c.limite)));
        // The round before left the order in edit, so that edit is given up first. CarregarOS then
        // reads the order afresh, together with the range just changed.
        j.qryOSINTERNASM.cancel();
        j.CarregarOS(numos);
        ASSERT_EQ(p->qryITOSINTERNASM.recordCount(), 1);
        // The window is never shown in this test, so isVisible would be false for every control.
        // isHidden tells whether the panel itself hid the group.
        EXPECT_FALSE(p->grpFaixa->isHidden()) << "a measurement shows its range";
        EXPECT_FALSE(p->edtMedicao->isHidden());
        EXPECT_TRUE(p->cbxResultado->isHidden()) << "and no result class";
        EXPECT_EQ(p->lblLimiteInf->text(), QStringLiteral("1,00"));
        p->qryITOSINTERNASM.edit();
        // Writing the field is enough to recolour the box; no key press or change of focus is
        // involved.
        p->qryITOSINTERNASM.fieldByName(QStringLiteral("MEDICAO")).setValue(c.medicao);
        // The box publishes its state as an integer in a dynamic property, which tells "no colour"
        // apart from a white background.
        EXPECT_EQ(TCorDaMedicao(p->edtMedicao->property("corDaMedicao").toInt()), c.cor) << c.limite << " " << c.medicao;
        // Without a colour the box must have no palette of its own, so that it inherits the
        // window's. A white palette would look alike under a light theme but be a different state.
        if (c.cor == TCorDaMedicao::SemCor)
            EXPECT_FALSE(p->edtMedicao->testAttribute(Qt::WA_SetPalette)) << "the window's own colours";
        else
            EXPECT_EQ(p->edtMedicao->palette().color(QPalette::Base), c.cor == TCorDaMedicao::Vermelha ? QColor(Qt::red) : QColor(Qt::white));
        EXPECT_TRUE(j.qryOSINTERNASM.isEditing()) << "typing the service edits the order";
    }
}

// "Medição:" shows the decimals the measurement has (four at most), in thousands, also as the
// order is read again.
TEST_F(PainelCorretivo, MedicaoMostrada)
{
    const int numos = Corretiva("ME01");
    struct Caso {
        double valor;
        const char *texto;
    };
    // The value is changed in the database behind the open editor and read again, so the text
    // comes from loading the row and not from typing.
    TEdicaoOS j(nullptr, false, 2, 2);
    TPainelCorretivo *p = j.pnlCorretivo;
    // 1234.5 gets a dot for the thousands and a comma for the decimals, 2 gets no decimals at all,
    // and 3.14159 is rounded at the fourth decimal to 3,1416.
    for (const Caso &c : {Caso{1234.5, "1.234,5"}, Caso{2, "2"}, Caso{3.14159, "3,1416"}}) {
        // QString::arg writes a number in the C locale for a plain %1, so the statement receives
        // 1234.5 with a decimal point whatever the locale of the machine.
        Sql(QStringLiteral("update ITOSINTERNASM set MEDICAO = %1").arg(c.valor));
        j.qryOSINTERNASM.cancel();
        j.CarregarOS(numos);
        EXPECT_EQ(p->edtMedicao->text(), QString::fromUtf8(c.texto)) << c.valor;
    }
}

// An oil analysis shows the result classes of its service, in its colours, and no range.
TEST_F(PainelCorretivo, AnaliseDeOleo)
{
    const int numos = Corretiva("AN01");
    TEdicaoOS j(nullptr, false, 2, 2);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    EXPECT_TRUE(p->grpFaixa->isHidden());
    EXPECT_FALSE(p->grpResultado->isHidden());
    EXPECT_FALSE(p->cbxResultado->isHidden());
    // The stored text is "Verde, Vermelho, Laranja"; the items come out without the blanks and in
    // the stored order.
    EXPECT_EQ(p->cbxResultado->Itens(), (QStringList{QStringLiteral("Verde"), QStringLiteral("Vermelho"), QStringLiteral("Laranja")}));
    p->qryITOSINTERNASM.edit();
    // GE01 is a "Revisão" with no result classes. Changing the field of the open row must refresh
    // the groups at once, without a save or a new reading.
    p->qryITOSINTERNASM.fieldByName(QStringLiteral("CODSERVICO")).setValue(QStringLiteral("GE01"));
    EXPECT_TRUE(p->grpResultado->isHidden()) << "any other kind hides the result group";
}

// The save of the single-item layout: without a service nothing starts; with one the order is
// created with its one row; concluding before the order exists is refused.
TEST_F(PainelCorretivo, GravacaoDoItem)
{
    // Person 7 has to exist as a requester because the test types that code for the order.
    Requisitante();
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    // The boxes act on gaining and losing the focus, and Qt delivers those events to the active
    // window, so the editor is both shown and activated before anything is typed.
    QApplication::setActiveWindow(&j);
    TPainelCorretivo *p = j.pnlCorretivo;
    Digitar(j.edtData, QStringLiteral("02/03/2026"));
    Digitar(j.edtEquipamento, QStringLiteral("E1"));
    // Takes the focus out of the machine's box, so that E1 is in the order before the save is
    // tried.
    j.edtData->setFocus();
    // This refusal is an exception thrown before any transaction is opened, hence the checks that
    // none is open and that no order was inserted.
    EXPECT_EQ(Mensagem([&] { j.GravarOS(); }), QString::fromUtf8("É preciso informar o serviço que será executado."));
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);

    // Concluding is tried while the order is still unsaved. The refusal is shown by the presenter
    // instead of thrown, and the status has to stay at "P" although the control was clicked.
    QTest::mouseClick(p->cbxStatus, Qt::LeftButton, {}, QPoint(5, p->cbxStatus->height() / 2));
    EXPECT_EQ(presenter.texts().value(0), QString::fromUtf8("Para concluir uma OS é preciso aplicar antes."));
    EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("P"));
    // Messages accumulate in the presenter and the tests read the first one, so the list is
    // emptied once the expected message has been checked.
    presenter.shown.clear();

    Digitar(p->edtGrupoServ, QStringLiteral("G1"));
    Digitar(p->edtCodServico, QStringLiteral("ME01"));
    Digitar(p->edtCompartimento, QStringLiteral("MOT"));
    Digitar(p->edtSolicitante, QStringLiteral("7"));
    j.edtData->setFocus();
    EXPECT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(Valor(QStringLiteral("select TIPOSV + '/' + Origem from OSINTERNASM")).toString(), QStringLiteral("C/Sistema"));
    // The planned date is taken from the order's request date, 2 March. The half-open range
    // accepts any time of that day. The row also receives ITEM 1 and the corrective type, neither
    // of which was typed.
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where CODSERVICO = 'ME01' and GrupoServ = 'G1' and TIPO = 'C' and STATUS = 'P' and "
                                    "COMPARTIMENTO = 'MOT' and ITEM = 1 and DATAPREV >= '2026-03-02' and DATAPREV < '2026-03-03'")),
              1);
    EXPECT_EQ(p->qryITOSINTERNASM.recordCount(), 1) << "the order is read again with its row";

    // a second save edits that row, never adds one
    p->qryITOSINTERNASM.edit();
    // After the first save the panel holds the stored row, so this edit must end in an update;
    // both counts would reveal a second insert.
    p->qryITOSINTERNASM.fieldByName(QStringLiteral("SERVICO")).setValue(QStringLiteral("folga da correia"));
    EXPECT_TRUE(j.GravarOS());
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where SERVICO = 'folga da correia'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 1);
}

// The single-item layout's "Data": entered empty, the order starts dated today; a day-count
// machine's mark is the days since it was bought when it is chosen and again when the date is
// changed there (not the meter's value at the new date); passing through keeps the mark.
TEST_F(PainelCorretivo, DataEMarcacaoEmDias)
{
    // With the unit "D" the machine is measured in days since its purchase on 1 March 2026, in
    // place of meter readings.
    Sql(QString::fromUtf8("update Veículo set UnidadeMedidor = 'D', DataDeAquisição = '2026-03-01' where Veículo = 1"));
    // The editor dates a new order by the server, so the expected day is asked of the server too;
    // the workstation's clock could be on another day.
    const QDate hoje = ModuloDados->ObterDataServidor();
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    QApplication::setActiveWindow(&j);
    db::Dataset &os = j.qryOSINTERNASM;
    ASSERT_TRUE(os.isEmpty());
    // Gaining the focus is the trigger: the dataset goes from empty to Insert and the date is
    // filled in before any key is pressed.
    j.edtData->setFocus();
    EXPECT_EQ(os.state(), db::DatasetState::Insert) << "entering the empty date starts the order";
    EXPECT_EQ(os.fieldByName(QStringLiteral("DATASOLIC")).asDateTime().date(), hoje);
    // Ten characters are the length of dd/MM/yyyy, so a time shown after the date does not disturb
    // the comparison.
    EXPECT_EQ(j.edtData->text().left(10), hoje.toString(QStringLiteral("dd/MM/yyyy")));

    Digitar(j.edtEquipamento, QStringLiteral("E1"));
    j.edtData->setFocus();
    EXPECT_DOUBLE_EQ(os.fieldByName(QStringLiteral("MARCSOLIC")).asFloat(), double(QDate(2026, 3, 1).daysTo(hoje)));
    EXPECT_FALSE(j.edtMarcSolic->isEnabled()) << "a day count is not typed";

    // Changing the date and leaving its box recomputes the mark: from 1 March to 31 March is 30.
    Digitar(j.edtData, QStringLiteral("31/03/2026"));
    j.edtEquipamento->setFocus();
    EXPECT_EQ(os.fieldByName(QStringLiteral("DATASOLIC")).asDateTime().date(), QDate(2026, 3, 31));
    EXPECT_DOUBLE_EQ(os.fieldByName(QStringLiteral("MARCSOLIC")).asFloat(), 30);

    // 29 is a value the calculation would not give for this date, so if passing through the date
    // box recomputed the mark it would turn back into 30 and be noticed.
    os.fieldByName(QStringLiteral("MARCSOLIC")).setValue(29);
    j.edtData->setFocus();
    j.edtEquipamento->setFocus();
    EXPECT_DOUBLE_EQ(os.fieldByName(QStringLiteral("MARCSOLIC")).asFloat(), 29) << "the date unchanged, the mark stays";
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// A fault in writing the row rolls the order back with it and keeps what was typed.
TEST_F(PainelCorretivo, FalhaNoItemDesfazACabecalho)
{
    // The compartment is deliberately left out of what is typed below, while the editor, with 2 as
    // its last argument, works in the compartment mode that requires it.
    Requisitante();
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    QApplication::setActiveWindow(&j);
    TPainelCorretivo *p = j.pnlCorretivo;
    Digitar(j.edtData, QStringLiteral("02/03/2026"));
    Digitar(j.edtEquipamento, QStringLiteral("E1"));
    Digitar(p->edtGrupoServ, QStringLiteral("G1"));
    Digitar(p->edtCodServico, QStringLiteral("ME01"));
    Digitar(p->edtSolicitante, QStringLiteral("7"));
    j.edtData->setFocus();
    // the compartment layout without a compartment: refused inside the transaction
    EXPECT_FALSE(j.GravarOS());
    EXPECT_EQ(presenter.texts().value(0), QString::fromUtf8("É preciso informar o compartimento neste tipo de OS."));
    // The refusal comes after the transaction was begun, so it has to be rolled back: an order
    // without its service must not remain, and the connection must be free for the next save.
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM")), 0);
    // The header's insert was undone with the rest, so the dataset has to return to Insert. In
    // another state the next save would try to update an order that no longer exists.
    EXPECT_EQ(j.qryOSINTERNASM.state(), db::DatasetState::Insert) << "still a new order";
    EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QStringLiteral("CODSERVICO")).asString(), QStringLiteral("ME01"));

    presenter.shown.clear();
    // Only the missing code is typed; everything else comes from what the refused save left on the
    // screen, and the same editor then stores one order with one service.
    Digitar(p->edtCompartimento, QStringLiteral("MOT"));
    j.edtData->setFocus();
    EXPECT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 1);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where COMPARTIMENTO = 'MOT'")), 1);
}

// "Item Impeditivo" belongs to the "Pré-uso" orders: another "Tipo" hides and unticks it.
TEST_F(PainelCorretivo, ItemImpeditivoDoPreUso)
{
    Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, SUBTIPO) values "
                          "('2026OF100001C', 'M', 'C', 'E1', '2026-03-02', 'OF1', 'Pré-uso')"));
    // The item refers to order number 1, relying on the order inserted just above being the first
    // in the table. Its service needs no compartment, and the editor below is built in the generic
    // mode to match.
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, GrupoServ, CODSERVICO, TIPO, TIPOITEMOS, STATUS, ItemImpeditivo) values "
                       "(1, 1, 'G1', 'GE01', 'C', '1', 'P', 'S')"));
    TEdicaoOS j(nullptr, false, 2, 1);
    Abrir(j, 1);
    TPainelCorretivo *p = j.pnlCorretivo;
    EXPECT_FALSE(p->chbItemImpeditivo->isHidden());
    j.qryOSINTERNASM.edit();
    // The change is made in the header's dataset and must reach the item's one: the box is hidden
    // and the field set to "N". Were it only hidden, an unseen "S" would be saved with an order of
    // another type.
    j.qryOSINTERNASM.fieldByName(QStringLiteral("SUBTIPO")).setValue(QStringLiteral("Regular"));
    EXPECT_TRUE(p->chbItemImpeditivo->isHidden());
    EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QStringLiteral("ItemImpeditivo")).asString(), QStringLiteral("N"));
}

// F2 in the service's boxes lists the services of the group typed, the group bound as a value;
// the row chosen becomes the item's service and the list shows its name.
TEST_F(PainelCorretivo, LocalizacaoDoServico)
{
    Sql(QString::fromUtf8("insert into GrupoServ (CODIGO, Descricao) values ('G2', 'Outros')"));
    // OU01 belongs to G2 and serves as the row that must not be listed when the box holds G1.
    Sql(QString::fromUtf8("insert into TABSER (CODIGO, DESCRICAO, Tipo, GrupoServ) values ('OU01', 'Outro', 'Revisão', 'G2')"));
    const int numos = Corretiva("ME01");
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    QApplication::setActiveWindow(&j);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    struct Vista {
        QString titulo;
        QStringList servicos;
    };
    // what the dialog listed; it chooses `escolher` when given
    const auto localizar = [&](QWidget *caixa, const char *escolher) {
        Vista v;
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *grade = qobject_cast<TEdicaoTabelaEmGrid *>(w);
            if (!grade)
                return int(ui::ModalResult::Cancel);
            v.titulo = grade->windowTitle();
            db::Dataset &d = grade->Frame->qryEdicao;
            for (d.first(); !d.eof(); d.next())
                v.servicos << d.fieldByName(QString::fromUtf8("Serviço")).asString().trimmed();
            // Sorted so that the comparison does not depend on the order in which the dialog lists
            // its rows.
            v.servicos.sort();
            if (!escolher)
                return int(ui::ModalResult::Cancel);
            // Locating makes the row current, and the current row is the one taken when the dialog
            // answers Ok.
            EXPECT_TRUE(d.locate(QString::fromUtf8("Serviço"), QString::fromLatin1(escolher)));
            return int(ui::ModalResult::Ok);
        });
        // F2 is the shortcut of the box's "Pesquisar"
        bool achou = false;
        // The action is found by its name together with its F2 shortcut, then triggered directly;
        // if either differs nothing is triggered and the check on achou fails.
        for (QAction *a : caixa->actions())
            if (a->objectName() == u"_Pesquisar_" && a->shortcut() == QKeySequence(Qt::Key_F2)) {
                achou = true;
                a->trigger();
            }
        EXPECT_TRUE(achou) << caixa->objectName().toStdString();
        return v;
    };
    Vista v = localizar(p->edtCodServico, "AN01");
    EXPECT_EQ(v.titulo, QStringLiteral(": Localizar"));
    EXPECT_EQ(v.servicos, (QStringList{QStringLiteral("AN01"), QStringLiteral("GE01"), QStringLiteral("ME01")})) << "the services of G1 only";
    // One choice has to reach three places: the field of the row, the code box and the text of the
    // list, which shows the description of AN01.
    EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QStringLiteral("CODSERVICO")).asString(), QStringLiteral("AN01"));
    EXPECT_EQ(p->edtCodServico->text(), QStringLiteral("AN01"));
    EXPECT_EQ(p->cbxServico->currentText(), QStringLiteral("Amostra"));
    EXPECT_TRUE(j.qryOSINTERNASM.isEditing()) << "choosing the service edits the order";

    // the list's own box asks the same; a group typed with a quote is a value that matches none
    p->edtGrupoServ->setText(QStringLiteral("G1' or '1'='1"));
    v = localizar(p->cbxServico, nullptr);
    EXPECT_EQ(v.titulo, QStringLiteral(": Localizar"));
    EXPECT_TRUE(v.servicos.isEmpty()) << v.servicos.join(u',').toStdString();
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QStringLiteral("CODSERVICO")).asString(), QStringLiteral("AN01")) << "cancelled: kept";
    delete &ObterEdicaoTabelaEmGrid();
}

// The executor is one of the maintenance staff of the order's branch, active; the stock list
// of a subassembly exchange offers the free units of the compartment at the branch's places;
// the mounted unit and the compartment come from the machine. Each list follows its code box
// and a pick writes the code.
TEST_F(PainelCorretivo, ListasDosCodigos)
{
    // Each person but the first fails exactly one condition for the executor: 8 has another role,
    // 9 another branch, 10 is inactive and 11 has no class row. Of the units, MOT-A is mounted on
    // E1 and MOT-C lies at a place of another branch, which leaves MOT-B free. The keys are given
    // explicitly because they are typed later as codes.
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Ana', 'N'), (8, 'Bruno', 'N'), (9, 'Carla', 'N'), (10, 'Davi', 'S'), (11, 'Edu', 'N')",
             "insert into CLASSCAD (NUMCAD, Classe) values (7, 'Funcionário'), (8, 'Funcionário'), (9, 'Funcionário'), (10, 'Funcionário')",
             "insert into Funcionário (NUMFUN, Função, filial) values (7, 'MANUTENÇÃO', '01'), (8, 'OPERADOR', '01'), (9, 'MANUTENÇÃO', '02'), "
             "(10, 'MANUTENÇÃO', '01'), (11, 'MANUTENÇÃO', '01')",
             "insert into TABSER (CODIGO, DESCRICAO, Tipo, GrupoServ, ServicoEmSubconjunto, TipoDeServicoSubconjunto) values "
             "('TR01', 'Troca do motor', 'Revisão', 'G1', 'S', 'T')",
             "insert into SERVTIPOSUBCONJSM (CODSERVICO, COMPARTIMENTO) values ('TR01', 'MOT')",
             "insert into SUBCONJSM (ID_SUBCONJ, CODIGO, COMPARTIMENTO, EQUIPAMENTO, LocalDeEstoque) values "
             "(1, 'MOT-A', 'MOT', 'E1', 'PAT'), (2, 'MOT-B', 'MOT', null, 'PAT'), (3, 'MOT-C', 'MOT', null, 'X2')",
         })
        Sql(QString::fromUtf8(sql));
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values ('2026OF100001C', 'M', 'C', 'E1', '2026-03-02', 'OF1')"));
    const int numos = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
    // The item starts with unit 1, the one mounted on E1, as the unit to be taken off.
    Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, GrupoServ, CODSERVICO, TIPO, TIPOITEMOS, STATUS, SUBCONJUNTO) values "
                       "(%1, 1, 'G1', 'TR01', 'C', '1', 'P', 1)")
            .arg(numos));
    TEdicaoOS j(nullptr, false, 2, 3);
    j.show();
    QApplication::setActiveWindow(&j);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    // Collects the texts of a list without its blank entries, so that an empty choice in the list
    // does not count as a person or a unit.
    const auto itens = [](QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        r.removeAll(QString());
        return r;
    };
    EXPECT_EQ(itens(p->cbxExecutor), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(itens(p->cbxNovoSubconjunto), QStringList{QStringLiteral("MOT-B")}) << "free, at a place of the branch";
    EXPECT_FALSE(p->pnlNovoSubconjunto->isHidden()) << "an exchange shows the new unit";

    // One row pairs a code box with the list beside it, the field both write, the name shown and
    // the code stored for it.
    struct Caso {
        QLineEdit *codigo;
        TDBEdicaoPesquisa *lista;
        const char *campo, *nome, *valor;
    };
    for (const Caso &c : {Caso{p->edtExecutor, p->cbxExecutor, "Executor", "Ana", "7"}, Caso{p->edtSubconjunto, p->cbxSubconjunto, "SUBCONJUNTO", "MOT-A", "1"},
                          Caso{p->edtNovoSubconjunto, p->cbxNovoSubconjunto, "NovoSubconjunto", "MOT-B", "2"},
                          Caso{p->edtCompartimento, p->cbxCompartimento, "COMPARTIMENTO", "Motor", "MOT"}}) {
        SCOPED_TRACE(c.campo);
        EXPECT_NE(c.lista->findText(QString::fromLatin1(c.nome)), -1);
        // the row picked in the list writes its code
        c.lista->setFocus();
        c.lista->setCurrentIndex(c.lista->findText(QString::fromLatin1(c.nome)));
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand. Moving the focus away and processing the events then lets the
        // controls finish writing the code.
        emit c.lista->activated(c.lista->currentIndex());
        p->memServico->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QString::fromLatin1(c.campo)).asString().trimmed(), QString::fromLatin1(c.valor));
        EXPECT_EQ(c.codigo->text().trimmed(), QString::fromLatin1(c.valor));
        // and the code typed shows its row's name
        Digitar(c.codigo, QString());
        // The call before selects the content without typing, and this key erases it. Leaving the
        // emptied box has to store null, not an empty text or zero.
        QTest::keyClick(c.codigo, Qt::Key_Delete);
        p->memServico->setFocus();
        EXPECT_TRUE(p->qryITOSINTERNASM.fieldByName(QString::fromLatin1(c.campo)).isNull());
        // The opposite direction: the code typed is stored when the box is left, and the list must
        // move to the row that has it.
        Digitar(c.codigo, QString::fromLatin1(c.valor));
        p->memServico->setFocus();
        EXPECT_EQ(c.lista->currentText(), QString::fromLatin1(c.nome));
    }
}


// "em pneu": the tyres mounted on the order's vehicle, each named by its position, ordered by
// code; a tyre in stock or on another vehicle is not offered, and the one picked writes its key.
TEST_F(PainelCorretivo, ListaDosPneus)
{
    Maquina(QStringLiteral("E2"), 2, {500});
    // P2 is inserted before P1, so the expected order shows sorting by code and not by insertion
    // or key. P1 is mounted without a position, P3 is on no vehicle and P0 is on vehicle 2.
    Sql(QString::fromUtf8("insert into PNEU (ID_Pneu, Código, Veículo, Posição) values (11, 'P2', 1, 'DD1'), (12, 'P1', 1, null), (13, 'P3', null, null), "
                          "(14, 'P0', 2, 'DE1')"));
    const int numos = Corretiva("GE01");
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    QApplication::setActiveWindow(&j);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    ASSERT_NE(p->cbxPneu, nullptr);
    QStringList codigos, descricoes;
    for (p->qryPneu.first(); !p->qryPneu.eof(); p->qryPneu.next()) {
        codigos << p->qryPneu.fieldByName(QString::fromUtf8("Código")).asString();
        descricoes << p->qryPneu.fieldByName(QString::fromUtf8("Descrição")).asString().trimmed();
    }
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    // A tyre without a position still gets its description, which simply ends after the fixed
    // words; a null position must not make the whole text null.
    EXPECT_EQ(descricoes, (QStringList{QString::fromUtf8("Pneu colocado na posição"), QString::fromUtf8("Pneu colocado na posição DD1")}));
    const int linha = p->cbxPneu->findText(QString::fromUtf8("Pneu colocado na posição DD1"));
    ASSERT_NE(linha, -1);
    p->cbxPneu->setFocus();
    p->cbxPneu->setCurrentIndex(linha);
    emit p->cbxPneu->activated(linha);
    p->memServico->setFocus();
    QApplication::processEvents();
    // The key 11 is stored, not the tyre's code P2 or its position, and the code box shows that
    // same key.
    EXPECT_EQ(p->qryITOSINTERNASM.fieldByName(QStringLiteral("Pneu")).asInteger(), 11);
    EXPECT_EQ(p->edtPneu->text().trimmed(), QStringLiteral("11"));
}

}

// Reopening a done service clears its realisation but keeps the meter reading it was done at.
TEST_F(PainelCorretivo, ReaberturaMantemOHorimetro)
{
    const int numos = Corretiva("GE01");
    // A service stored as done, with each of the realisation's fields filled, so that a field
    // found null afterwards was cleared by the reopening and was not empty from the start.
    Sql(QString::fromUtf8("update ITOSINTERNASM set STATUS = 'R', MARCREAL = 1100, HorimetroReal = 1100, DATAREAL = '2026-03-05', MEDICAO = 4, "
                          "RESULTADO = 'Verde', Executor = 3, \"ServiçoExecutado\" = 'aperto feito'"));
    TEdicaoOS j(nullptr, false, 2, 2);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    ASSERT_EQ(p->qryITOSINTERNASM.recordCount(), 1);
    p->qryITOSINTERNASM.edit();
    // Setting the status back from "R" to "P" is all the operator does; the fields of the
    // realisation are cleared as a consequence, by the time the save has ended.
    p->qryITOSINTERNASM.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("P"));
    EXPECT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'P' and MARCREAL is null and DATAREAL is null and MEDICAO is null and "
                                    "RESULTADO is null and Executor is null")),
              1);
    // MARCREAL and HorimetroReal both held 1100: the first is cleared with the realisation, the
    // second has to survive it.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select HorimetroReal from ITOSINTERNASM")).toDouble(), 1100);
}

// The single-item layout names the request's mark "Marcação" and the workshop note
// "Encaminhamento para oficina"; both layouts keep the exit date hidden and read-only.
TEST_F(PainelCorretivo, RotulosDoCabecalho)
{
    // Finds a control's caption through the label's buddy, not by its position or object name. An
    // empty text means that no label is tied to the control.
    const auto rotuloDe = [](QWidget *janela, QWidget *campo) {
        for (QLabel *l : janela->findChildren<QLabel *>())
            if (l->buddy() == campo)
                return l->text();
        return QString();
    };
    struct Caso {
        bool umItem;
        const char *marcacao, *encaminhamento;
    };
    for (const Caso &c : {Caso{true, "Marcação", "Encaminhamento para oficina"}, Caso{false, "Acumulado", "Encaminhamento à oficina"}}) {
        // The option is switched before each editor is built, because the layout is chosen at
        // construction. TearDown turns it off again.
        DefinirPersonalizacaoCliente(12, c.umItem);
        TEdicaoOS j(nullptr, false, 2, 2);
        j.show();
        ASSERT_EQ(j.pnlCorretivo != nullptr, c.umItem);
        EXPECT_EQ(rotuloDe(&j, j.edtMarcSolic), QString::fromUtf8(c.marcacao));
        EXPECT_EQ(rotuloDe(&j, j.memOBS), QString::fromUtf8(c.encaminhamento));
        ASSERT_NE(j.edtSaida, nullptr);
        EXPECT_EQ(j.edtSaida->DataField(), QString::fromUtf8("Saída"));
        EXPECT_TRUE(j.edtSaida->isHidden());
        // Hidden and read-only are checked separately: the control stays bound to the field
        // "Saída" and keeps its label, yet offers no way to type into it.
        EXPECT_TRUE(j.edtSaida->isReadOnly());
        EXPECT_EQ(rotuloDe(&j, j.edtSaida), QString::fromUtf8("Data de saída"));
    }
}

// "Solicitante" and "Operador da máquina" name the requesters and the machine operators of the
// branch of the order's place, active; a change of place reads them again (a requester taken
// on meanwhile shows).
TEST_F(PainelCorretivo, SolicitanteEOperadorDaMaquina)
{
    // Each list has one match in branch 01: Ana for the requesters, Bruno for the operators, Edu
    // for the executors. Carla is a requester of branch 02 and Davi an inactive operator, so
    // neither may appear at first.
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Ana', 'N'), (8, 'Bruno', 'N'), (9, 'Carla', 'N'), (10, 'Davi', 'S'), (11, 'Edu', 'N')",
             "insert into CLASSCAD (NUMCAD, Classe) values (7, 'Funcionário'), (8, 'Funcionário'), (9, 'Funcionário'), (10, 'Funcionário'), (11, 'Funcionário')",
             "insert into Funcionário (NUMFUN, Função, filial) values (7, 'REQUISITANTE', '01'), (8, 'OPERADOR', '01'), (9, 'REQUISITANTE', '02'), "
             "(10, 'OPERADOR', '01'), (11, 'MANUTENÇÃO', '01')",
         })
        Sql(QString::fromUtf8(sql));
    const int numos = Corretiva("GE01");
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    QApplication::setActiveWindow(&j);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    const auto itens = [](QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        r.removeAll(QString());
        return r;
    };
    EXPECT_EQ(itens(p->cbxSolicitante), QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(itens(p->cbxOperador), QStringList{QStringLiteral("Bruno")});
    EXPECT_EQ(itens(p->cbxExecutor), QStringList{QStringLiteral("Edu")});
    Digitar(p->edtOperador, QStringLiteral("8"));
    j.edtData->setFocus();
    EXPECT_EQ(p->cbxOperador->currentText(), QStringLiteral("Bruno")) << "the code typed shows its name";
    EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("CadastroOperador")).asInteger(), 8);

    // Davi becomes an active requester and Bruno inactive while the editor is open. The lists do
    // not know of it until they are read again.
    Sql(QString::fromUtf8("update Funcionário set Função = 'REQUISITANTE' where NUMFUN = 10"));
    Sql(QStringLiteral("update CADASTRO set Inativo = 'N' where NUMCAD = 10"));
    Sql(QStringLiteral("update CADASTRO set Inativo = 'S' where NUMCAD = 8"));
    // PAT belongs to the same branch as OF1, so the branch alone would leave the names unchanged.
    // Davi's appearance and the loss of Bruno therefore prove that a change of place runs the
    // queries again.
    Digitar(p->edtLocal, QStringLiteral("PAT"));
    j.edtData->setFocus();
    EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("Local")).asString().trimmed(), QStringLiteral("PAT"));
    EXPECT_EQ(itens(p->cbxSolicitante), (QStringList{QStringLiteral("Ana"), QStringLiteral("Davi")})) << "read again for the new place";
    EXPECT_TRUE(itens(p->cbxOperador).isEmpty());
}

// "Local" names the order's place among the places of the branch of the machine's own place,
// those the operator may use; the list follows a new machine, the place typed shows its name, and
// a machine's place the operator may not use is never filled in.
TEST_F(PainelCorretivo, LocalDoRamoDoEquipamento)
{
    // E2 stands at X2, a place of another branch, so choosing this machine must replace the whole
    // list of places.
    Maquina(QStringLiteral("E2"), 2, {500}, QStringLiteral("X2"));
    const int numos = Corretiva("GE01");
    // Walks the query behind the list and writes each place as code=name, for example PAT=Pátio,
    // in the order the query gives.
    const auto locais = [](TPainelCorretivo *p) {
        QStringList r;
        for (p->qryLocal.first(); !p->qryLocal.eof(); p->qryLocal.next())
            r << p->qryLocal.fieldByName(QStringLiteral("LOCAL")).asString().trimmed() + u'=' + p->qryLocal.fieldByName(QStringLiteral("DESCLOC")).asString();
        return r;
    };
    {
        TEdicaoOS j(nullptr, false, 2, 2);
        j.show();
        QApplication::setActiveWindow(&j);
        Abrir(j, numos);
        TPainelCorretivo *p = j.pnlCorretivo;
        ASSERT_NE(p->cbxLocal, nullptr);
        EXPECT_EQ(locais(p), (QStringList{QStringLiteral("OF1=Oficina"), QString::fromUtf8("PAT=Pátio")})) << "branch 01 of E1's yard";
        EXPECT_EQ(p->cbxLocal->currentText(), QStringLiteral("Oficina"));
        Digitar(p->edtLocal, QStringLiteral("PAT"));
        j.edtData->setFocus();
        EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("Local")).asString().trimmed(), QStringLiteral("PAT"));
        EXPECT_EQ(p->cbxLocal->currentText(), QString::fromUtf8("Pátio"));

        // The machine is changed on the open order; leaving its box is what makes the list follow,
        // with no new reading of the order.
        Digitar(j.edtEquipamento, QStringLiteral("E2"));
        j.edtData->setFocus();
        EXPECT_EQ(locais(p), QStringList{QStringLiteral("X2=Obra")}) << "the new machine's branch";
    }

    // an operator kept to the workshop is offered the workshop alone
    DefinirUsarCentroCustoPorOperador(true);
    // The name goes into the statements below as a quoted literal, so an apostrophe in it is
    // doubled.
    const QString operador = ModuloDados->ObterNomeOperador().replace(u'\'', QStringLiteral("''"));
    // Removing any row with this name first leaves operator 91 as the one found for it. That
    // operator has no free access to places, and the OPLOCAL row grants OF1 alone.
    Sql(QStringLiteral("delete from OPERADOR where NOME = '%1'").arg(operador));
    Sql(QStringLiteral("insert into OPERADOR (Numero, NOME, \"Acesso livre a locais\", GerenciarOSdeTerceiros) values (91, '%1', 'N', 'S')").arg(operador));
    Sql(QStringLiteral("insert into OPLOCAL (NUMERO, LOCAL) values (91, 'OF1')"));
    TEdicaoOS j(nullptr, false, 2, 2);
    j.show();
    QApplication::setActiveWindow(&j);
    Abrir(j, numos);
    EXPECT_EQ(locais(j.pnlCorretivo), QStringList{QStringLiteral("OF1=Oficina")});
    // a new order of E1 is not given the machine's yard, which this operator may not use
    presenter.shown.clear();
    j.NovaOS();
    Digitar(j.edtData, QStringLiteral("02/03/2026"));
    Digitar(j.edtEquipamento, QStringLiteral("E1"));
    j.edtData->setFocus();
    // E1's own place is the yard, which this operator may not use. The field is left empty without
    // a message, the machine is kept, and it is the save that asks for the place.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("EQUIPAMENTO")).asString().trimmed(), QStringLiteral("E1"));
    EXPECT_TRUE(j.qryOSINTERNASM.fieldByName(QStringLiteral("Local")).asString().trimmed().isEmpty());
    EXPECT_EQ(Mensagem([&] { j.GravarOS(); }), QString::fromUtf8("É preciso informar o local onde a OS será executada."));
}

// Concluding the one service: a mark of 0.5 counts as none and a date after today is refused,
// each with nothing written and what was typed kept; a whole mark dated today concludes it.
TEST_F(PainelCorretivo, ConclusaoDoServico)
{
    const int numos = Corretiva("GE01");
    const QDate hoje = ModuloDados->ObterDataServidor();
    // The message is null for the row that succeeds, and that selects which half of the checks
    // runs.
    struct Caso {
        double marca;
        QDate data;
        const char *mensagem;   // null: concluded
    };
    // The successful row comes last: the refused ones must leave the order pending, since each
    // round reads the same order again and starts from "P".
    const Caso casos[] = {
        {0.5, hoje, "Para conclur uma OS é preciso informar Data e Marcação da realização, Serviço executado e o Executor"},
        {1100, hoje.addDays(1), "A data de realização de uma OS não pode ser posterior à data de hoje."},
        {1100, hoje, nullptr},
    };
    TEdicaoOS j(nullptr, false, 2, 2);
    TPainelCorretivo *p = j.pnlCorretivo;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marca);
        presenter.shown.clear();
        // Drops what the refused round left on the screen before the order is read again.
        j.qryOSINTERNASM.cancel();
        j.CarregarOS(numos);
        db::Dataset &b = p->qryITOSINTERNASM;
        ASSERT_EQ(b.recordCount(), 1);
        b.edit();
        b.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
        b.fieldByName(QStringLiteral("DATAREAL")).setValue(QDateTime(c.data, QTime(0, 0)));
        b.fieldByName(QStringLiteral("MARCREAL")).setValue(c.marca);
        b.fieldByName(QString::fromUtf8("ServiçoExecutado")).setValue(QStringLiteral("aperto feito"));
        b.fieldByName(QStringLiteral("Executor")).setValue(3);
        const bool gravou = j.GravarOS();
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        if (c.mensagem) {
            EXPECT_FALSE(gravou);
            EXPECT_EQ(presenter.texts().value(0), QString::fromUtf8(c.mensagem));
            // This looks at the stored row, while the two checks after it look at the open
            // dataset: the database stays pending and the panel keeps the "R" and the mark that
            // were typed.
            EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'P' and MARCREAL is null and DATAREAL is null")), 1) << "nothing written";
            EXPECT_EQ(b.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("R")) << "what was typed stays";
            EXPECT_DOUBLE_EQ(b.fieldByName(QStringLiteral("MARCREAL")).asFloat(), c.marca);
        } else {
            EXPECT_TRUE(gravou) << presenter.texts().join(u'\n').toStdString();
            EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'R' and MARCREAL = 1100 and Executor = 3")), 1);
            EXPECT_EQ(Valor(QStringLiteral("select DATAREAL from ITOSINTERNASM")).toDateTime().date(), hoje);
        }
    }
}

// A subassembly service and its units: the removed one is required unless the service places
// ("C"); the placed one is required for a placement, and for an exchange ("T") once concluded.
TEST_F(PainelCorretivo, SubconjuntosPeloTipoDoServico)
{
    Subconjuntos();
    const int velho = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'VELHO'")).toInt();
    const int novo = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'NOVO'")).toInt();
    // The two flags tell which units are put on the item before the save; the status is the one
    // requested in that save.
    struct Caso {
        const char *servico;
        bool retirado, colocado;
        const char *status;
        const char *mensagem;   // null: saved
    };
    // An exchange with the removed unit alone is accepted while pending and refused when
    // concluded. That last row gives no date, mark or executor either, and still the first message
    // is the one on the placed unit, so the units are checked before those fields.
    const Caso casos[] = {
        {"RE01", false, false, "P", "É preciso informar o subconjunto retirado neste tipo de OS."},
        {"RE01", true, false, "P", nullptr},
        {"CO01", false, true, "P", nullptr},
        {"CO01", false, false, "P", "É preciso informar o subconjunto colocado neste tipo de OS."},
        {"TR01", false, true, "P", "É preciso informar o subconjunto retirado neste tipo de OS."},
        {"TR01", true, false, "P", nullptr},
        {"TR01", true, false, "R", "É preciso informar o subconjunto colocado para realizar este tipo de OS."},
    };
    TEdicaoOS j(nullptr, false, 2, 3);
    TPainelCorretivo *p = j.pnlCorretivo;
    // The last constructor argument, 3, opens the panel in the subassembly mode; the test stops
    // here if that were not so, as the rules below depend on it.
    ASSERT_EQ(p->edtModo->currentText(), QStringLiteral("em subconjunto"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.servico) + (c.retirado ? " retirado" : "") + (c.colocado ? " colocado" : "") + " " + c.status);
        presenter.shown.clear();
        const int numos = Corretiva(c.servico);
        // The units are inserted as bare numbers or the word null, without quotes, so an absent
        // unit is a true SQL null. The compartment is emptied because the item here is identified
        // by its units.
        Sql(QStringLiteral("update ITOSINTERNASM set COMPARTIMENTO = null, SUBCONJUNTO = %1, NovoSubconjunto = %2 where NUMOS = %3")
                .arg(c.retirado ? QString::number(velho) : QStringLiteral("null"), c.colocado ? QString::number(novo) : QStringLiteral("null"))
                .arg(numos));
        j.qryOSINTERNASM.cancel();
        j.CarregarOS(numos);
        db::Dataset &b = p->qryITOSINTERNASM;
        ASSERT_EQ(b.recordCount(), 1);
        b.edit();
        // This text marks the row: finding it in the database afterwards tells whether the save
        // went through, apart from what GravarOS returned.
        b.fieldByName(QStringLiteral("SERVICO")).setValue(QStringLiteral("digitado"));
        b.fieldByName(QStringLiteral("STATUS")).setValue(QString::fromLatin1(c.status));
        const bool gravou = j.GravarOS();
        EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
        EXPECT_EQ(gravou, !c.mensagem) << presenter.texts().join(u'\n').toStdString();
        // For an empty list value(0) gives an empty text, so the saved cases also require that no
        // message was shown.
        EXPECT_EQ(presenter.texts().value(0), QString::fromUtf8(c.mensagem ? c.mensagem : ""));
        EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where NUMOS = %1 and SERVICO = 'digitado'").arg(numos)), c.mensagem ? 0 : 1);
    }
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 0) << "nothing concluded, nothing moved";
}

// An exchange concluded in the panel: one "Estoque" row for the unit taken off and one "Veículo"
// row for the one put on; saved again, nothing more; reopened, both rows go and the units are
// back where they were.
TEST_F(PainelCorretivo, HistoricoDaTroca)
{
    Subconjuntos();
    const int velho = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'VELHO'")).toInt();
    const int novo = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'NOVO'")).toInt();
    const int numos = Corretiva("TR01");
    Sql(QStringLiteral("update ITOSINTERNASM set COMPARTIMENTO = null, SUBCONJUNTO = %1").arg(velho));
    // The history rows are found by the item's key, which stays the same through the three saves
    // of this test.
    const int item = Valor(QStringLiteral("select ID_ITOSINTERNA from ITOSINTERNASM")).toInt();
    const QString doItem = QStringLiteral("SubconjHis where ID_ITOSINTERNA = %1").arg(item);
    // Tells the machine a unit is mounted on; a null EQUIPAMENTO comes back as an empty text and
    // means it is off any machine.
    const auto onde = [](int id) { return Valor(QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = %1").arg(id)).toString().trimmed(); };

    TEdicaoOS j(nullptr, false, 2, 3);
    Abrir(j, numos);
    TPainelCorretivo *p = j.pnlCorretivo;
    db::Dataset &b = p->qryITOSINTERNASM;
    ASSERT_EQ(b.recordCount(), 1);
    b.edit();
    // Choosing the new unit and concluding go into the same save, which requires the placed unit
    // for an exchange that is done.
    b.fieldByName(QStringLiteral("NovoSubconjunto")).setValue(novo);
    b.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
    b.fieldByName(QStringLiteral("DATAREAL")).setValue(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    b.fieldByName(QStringLiteral("MARCREAL")).setValue(1100);
    b.fieldByName(QString::fromUtf8("ServiçoExecutado")).setValue(QStringLiteral("motor trocado"));
    b.fieldByName(QStringLiteral("Executor")).setValue(3);
    ASSERT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(doItem), 2);
    // The removed unit's row states in words where it came from and the order that caused it, with
    // the mark of the realisation, 1100, as its meter.
    EXPECT_EQ(Contar(doItem + QString::fromUtf8(" and Operação = 'Estoque' and ID_SUBCONJ = %1 and Medidor = 1100 and Histórico = "
                                                 "'Remoção do equipamento E1 para estoque conforme OS:2026OF100001C'")
                         .arg(velho)),
              1);
    EXPECT_EQ(Contar(doItem + QString::fromUtf8(" and Operação = 'Veículo' and ID_SUBCONJ = %1 and EQUIPAMENTO = 'E1' and Medidor = 1100 and "
                                                 "Histórico = 'Montagem de subconjunto conforme OS:2026OF100001C'")
                         .arg(novo)),
              1);
    EXPECT_EQ(onde(velho), QString());
    EXPECT_EQ(onde(novo), QStringLiteral("E1"));
    // StatusAnterior is the status the row had when it was read. It must be "R" now, so that the
    // next save starts from a concluded service and is no transition.
    EXPECT_EQ(p->StatusAnterior(), QStringLiteral("R")) << "read again as saved";

    // saved again, still done: nothing more
    b.edit();
    // A field unrelated to the status is changed, to give the save something to write while the
    // service stays concluded.
    b.fieldByName(QString::fromUtf8("Observações")).setValue(QStringLiteral("de novo"));
    ASSERT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(doItem), 2);

    // reopened: the rows go and the units are back
    b.edit();
    // Going back to "P" must undo the movement as a whole: deleting the two history rows without
    // moving the units would leave NOVO on the machine and VELHO off it.
    b.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("P"));
    ASSERT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar(doItem), 0);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'P' and DATAREAL is null")), 1);
    EXPECT_EQ(onde(velho), QStringLiteral("E1"));
    EXPECT_EQ(onde(novo), QString());
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// A fault after the service and its history are written, just before the commit: the order,
// its service, the history and the units are as they were, and what was typed stays on the
// screen; the next save writes it all.
TEST_F(PainelCorretivo, FalhaDepoisDoHistorico)
{
    Subconjuntos();
    const int velho = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'VELHO'")).toInt();
    const int novo = Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = 'NOVO'")).toInt();
    const int numos = Corretiva("TR01");
    Sql(QStringLiteral("update ITOSINTERNASM set COMPARTIMENTO = null, SUBCONJUNTO = %1").arg(velho));
    // A snapshot of the five tables the save may touch, as text. Each query is ordered, so two
    // snapshots are equal exactly when the rows are, and a change in any column shows.
    const auto tudo = [] {
        return Linhas(QStringLiteral("select * from OSINTERNASM order by NUMOS")) + Linhas(QStringLiteral("select * from ITOSINTERNASM order by ID_ITOSINTERNA"))
               + Linhas(QStringLiteral("select * from SubconjHis order by ID_SUBCONJ")) + Linhas(QStringLiteral("select * from SUBCONJSM order by ID_SUBCONJ"))
               + Linhas(QStringLiteral("select * from SvPend order by 1"));
    };
    const QString antes = tudo();

    TEdicaoOS j(nullptr, false, 2, 3);
    Abrir(j, numos);
    db::Dataset &b = j.pnlCorretivo->qryITOSINTERNASM;
    ASSERT_EQ(b.recordCount(), 1);
    b.edit();
    b.fieldByName(QStringLiteral("NovoSubconjunto")).setValue(novo);
    b.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
    b.fieldByName(QStringLiteral("DATAREAL")).setValue(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    b.fieldByName(QStringLiteral("MARCREAL")).setValue(1100);
    b.fieldByName(QString::fromUtf8("ServiçoExecutado")).setValue(QStringLiteral("motor trocado"));
    b.fieldByName(QStringLiteral("Executor")).setValue(3);
    // No edit() is needed on the header: editing the item's row has already put the order in edit.
    j.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("levar ao lavador"));
    QString escrito;
    // GravarOS calls this hook with its transaction still open. The queries run on the same
    // connection and so see the rows not yet committed; their text is kept in escrito before the
    // throw discards them.
    j.FalhaAntesDoCommit = [&] {
        escrito = Linhas(QString::fromUtf8("select Operação from SubconjHis order by Operação")) + Linhas(QStringLiteral("select STATUS, OBS from ITOSINTERNASM i "
                                                                                                             "inner join OSINTERNASM o on o.NUMOS = i.NUMOS"));
        throw EErro(QStringLiteral("falha provocada"));
    };
    EXPECT_FALSE(j.GravarOS());
    // Linhas ends each column with a bar and each row with a line break. The text proves that both
    // history rows, the status and the note had been written, so the rollback below has something
    // to undo.
    EXPECT_EQ(escrito, QString::fromUtf8("Estoque|\nVeículo|\nR|levar ao lavador|\n")) << "the fault came after every row was written";
    EXPECT_EQ(presenter.texts().value(0), QStringLiteral("falha provocada"));
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
    // The comparison covers the header, the item, the history, the units and SvPend at once: a
    // table written outside the transaction would differ here.
    EXPECT_EQ(tudo(), antes);
    EXPECT_EQ(b.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("R")) << "what was typed stays";
    EXPECT_EQ(j.qryOSINTERNASM.fieldByName(QStringLiteral("OBS")).asString(), QStringLiteral("levar ao lavador"));

    presenter.shown.clear();
    // With the hook removed the same editor saves again and nothing is retyped, so success depends
    // on the datasets still treating the typed values as unsaved changes.
    j.FalhaAntesDoCommit = nullptr;
    ASSERT_TRUE(j.GravarOS()) << presenter.texts().join(u'\n').toStdString();
    // Two history rows and not four: the first attempt left none behind, and the second wrote one
    // for each unit.
    EXPECT_EQ(Contar(QStringLiteral("SubconjHis")), 2);
    EXPECT_EQ(Contar(QStringLiteral("ITOSINTERNASM where STATUS = 'R' and MARCREAL = 1100")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select OBS from OSINTERNASM")).toString(), QStringLiteral("levar ao lavador"));
}
