// The corrective interventions and the corrective orders by equipment on one fleet: orders of two
// branches with normal, compartment and subassembly items, a subassembly exchange, an item with
// both a compartment and a subassembly, an order without place, a preventive order; and the
// subassemblies' control with oil analyses of every colour (SQLite, and PostgreSQL in the
// _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/reports/Exportacao.h"
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/corretivas/IntervencoesCorretivas.h"
#include "fleet/relatorios/subconjuntos/ControleSubconjuntos.h"
#include "fleet/relatorios/subconjuntos/ListagensDeSubconjuntos.h"
#include "fleet/relatorios/subconjuntos/RelatorioDeEquipamentos.h"
#include "fleet/pneus/relatorios/PneusDoVeiculo.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "support/ExportacaoDeTexto.h"
#include "support/PreviaPdfEPlanilha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QBuffer>
#include <QDateEdit>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Fixture for the fleet reports: its SetUp adds a small fixed stock of rows to what FrotaDaOS
// prepares, and the static helpers write orders, tick kinds, run a report and turn its dataset or
// printed items into comparable text. Tests spell out codes such as CR-01, CM-02, MT-VELHO and
// MT-NOVO from these rows, so changing one here changes expected lists in several tests.
class RelatoriosCorretivos : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so
        // control comes back here. Without this check the inserts would run on a fleet that was
        // not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two machines differ in every filter the reports offer: CR-01 is a CARG loader at PAT
        // counting hours, CM-02 a CAM truck at X2 counting kilometres. MT-VELHO has no equipment,
        // so it is in stock, and MT-NOVO is fitted on CR-01. Model CAT is updated rather than
        // inserted because the base fixture already brings it.
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Obras')",
                 "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARG', 'Carregadeiras'), ('CAM', 'Caminhões')",
                 "update MODELOSM set Grupo = 'CARG' where CODIGO = 'CAT'",
                 "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Grupo) values ('CMH', 'Caminhão', 'S', 'CAM')",
                 "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                 "(1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo'), (2, 'Caminhão 2', 'CMH', 'K', 'X2', 'Ativo')",
                 "insert into EQUIPSM (Veículo, PREFIXO, MODELO, grupo) values (1, 'CR-01', 'CAT', 'CARG'), (2, 'CM-02', 'CMH', 'CAM')",
                 "insert into SUBCONJSM (ID_SUBCONJ, CODIGO, COMPARTIMENTO, EQUIPAMENTO, MARCACUM) values "
                 "(1, 'MT-VELHO', 'MOT', null, 1200), (2, 'MT-NOVO', 'MOT', 'CR-01', 10)",
             })
            Sql(QString::fromUtf8(sql));
    }
    // Writes one order header; its items come from Item. A null local or subtipo becomes an
    // unquoted SQL null, which is how an order without place is made, while an empty string would
    // become ''.
    static void Ordem(const char *codigo, char tiposv, const char *equipamento, const char *local, const char *pedida, const char *subtipo = nullptr)
    {
        const auto texto = [](const char *v) { return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("null"); };
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, Local, DATASOLIC, SUBTIPO) values ('%1', 'M', '%2', '%3', %4, '%5', %6)")
                .arg(QLatin1String(codigo), QChar::fromLatin1(tiposv), QLatin1String(equipamento), texto(local), QLatin1String(pedida), texto(subtipo)));
    }
    // The defaults make a pending corrective LB01 item with neither compartment nor subassembly,
    // which the reports call normal; callers name just what differs. Designated initializers must
    // follow the declaration order, so moving a field here breaks the calls that name several.
    struct TItem {
        const char *compartimento = nullptr;
        int subconjunto = 0, novo = 0;
        char tipo = 'C', impeditivo = 'N';
        const char *realizado = nullptr, *previsto = nullptr, *servico = "LB01";
    };
    // Adds one item to an order that must already exist: NUMOS is looked up by the order's code
    // through insert ... select, so an unknown code inserts no row and raises no error. Zero in
    // subconjunto or novo means null. The status is not given by the caller but derived: R with a
    // realizado date, P without.
    static void Item(const char *ordem, const TItem &i)
    {
        const auto texto = [](const char *v) { return v ? QStringLiteral("'%1'").arg(QLatin1String(v)) : QStringLiteral("null"); };
        const auto numero = [](int v) { return v ? QString::number(v) : QStringLiteral("null"); };
        // The tenth value goes in by a second arg call: the first one consumes markers %1 to %9,
        // which leaves %10 as the lowest marker for the order's code.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, COMPARTIMENTO, SUBCONJUNTO, NovoSubconjunto, ItemImpeditivo, DATAREAL, "
                           "STATUS, DATAPREV) select NUMOS, '%1', '%2', %3, %4, %5, '%6', %7, '%8', %9 from OSINTERNASM where CODOS = '%10'")
                .arg(QLatin1String(i.servico), QChar::fromLatin1(i.tipo), texto(i.compartimento), numero(i.subconjunto), numero(i.novo),
                     QChar::fromLatin1(i.impeditivo), texto(i.realizado), i.realizado ? QStringLiteral("R") : QStringLiteral("P"), texto(i.previsto))
                .arg(QLatin1String(ordem)));
    }
    // The fleet's corrective orders of March 2026 and their neighbours.
    static void Ordens()
    {
        // This order carries one item of each sort, so a single header tests the choice of kinds:
        // normal and done, compartment and pending, an exchange of unit 1 for unit 2 done on 7
        // March, one that fits no kind, and a preventive one. PAT puts it in branch 01.
        Ordem("2026OF100001C", 'C', "CR-01", "PAT", "2026-03-05");
        Item("2026OF100001C", {.realizado = "2026-03-06"});
        Item("2026OF100001C", {.compartimento = "MOT", .servico = "RV01"});
        // the engine exchanged: the old one removed, the new one fitted
        Item("2026OF100001C", {.subconjunto = 1, .novo = 2, .realizado = "2026-03-07", .servico = "RV01"});
        // a compartment and a subassembly: no kind takes it
        Item("2026OF100001C", {.compartimento = "TRA", .subconjunto = 1});
        // a preventive item in a corrective order
        Item("2026OF100001C", {.tipo = 'P'});
        // The subtype is what the predictive option looks for, and it counts for the compartment
        // kind: with C and D ticked this is the single order left.
        Ordem("2026X200002C", 'C', "CM-02", "X2", "2026-03-20", "Preditiva");
        Item("2026X200002C", {.compartimento = "MOT", .realizado = "2026-03-21"});
        // no place: the machine's (X2, branch 02)
        Ordem("2026X200003C", 'C', "CM-02", nullptr, "2026-03-25", "Pré-uso");
        Item("2026X200003C", {.impeditivo = 'S'});
        Ordem("2026OF100004P", 'P', "CR-01", "PAT", "2026-03-06");
        // The item itself is corrective by TItem's default, so the order's own type P is all that
        // keeps it out of the reports.
        Item("2026OF100004P", {});
        // requested in February, its item planned in March; and the reverse
        Ordem("2026OF100005C", 'C', "CR-01", "PAT", "2026-02-27");
        // These two orders tell the reports' date rules apart. Over March, the interventions go by
        // the planned date and list 100005C but not 100006C; the orders by equipment go by the
        // request date and list 100006C but not 100005C.
        Item("2026OF100005C", {.previsto = "2026-03-02"});
        Ordem("2026OF100006C", 'C', "CR-01", "PAT", "2026-03-10");
        Item("2026OF100006C", {.previsto = "2026-02-20"});
    }
    static void Marcar(TCaixasDosTiposCorretivos &t, const QString &tipos)
    {
        // the parents first: a sub-option is enabled by its parent
        const std::pair<char16_t, QCheckBox *> caixas[] = {{u'N', t.cbxNormal},        {u'P', t.cbxPreuso},     {u'I', t.cbxImpeditivas},
                                                           {u'C', t.cbxCompartimento}, {u'D', t.cbxPreditivas}, {u'S', t.cbxSubconjunto}};
        // Everything is unticked first because the tests reuse one window for many cases, and a
        // kind left from the previous case would widen the next list.
        for (const auto &[letra, caixa] : caixas)
            caixa->setChecked(false);
        for (const auto &[letra, caixa] : caixas)
            if (tipos.contains(QChar(letra)))
                caixa->setChecked(true);
    }
    // Turns a dataset into one string per row, the chosen fields joined by bars, so that whole
    // results compare as lists. Values are trimmed, and a field without value leaves nothing
    // between its bars, as in 2026OF100001C|1||Normal.
    static QStringList Linhas(db::Dataset &d, const QStringList &campos)
    {
        QStringList r;
        // Rewinding first lets the same dataset be read again, as the tests do when they print the
        // rows in a failure message. The cursor is left at the end.
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const QString &c : campos)
                l << d.fieldByName(c).asString().trimmed();
            r << l.join(u'|');
        }
        return r;
    }
    // The data form of a run; none when nothing was selected.
    static TVisualizacaoDeRelatorio *Rodar(TRelatorioFrp &j)
    {
        // The caller owns the returned form and must wrap it in a unique_ptr. EAbort is the one
        // exception turned into null, so a validation error or a database error still reaches the
        // test and fails it.
        try {
            return j.Visualizar();
        } catch (const EAbort &) {
            return nullptr;
        }
    }
    // The window's text export, as a golden file holds it.
    static QByteArray Exportado(TRelatorioBase &janela)
    {
        // The export would stop to ask for a file name, so the dialog is replaced by an answer
        // built from the path already in the window and the text type. The lambda refers to
        // janela, so the earlier dialog is put back before returning, while the window still
        // lives.
        auto anterior = DefinirDialogoDeExportacao([&janela](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &,
                                                             TTipoExportacao) {
            return std::optional<TArquivoDeExportacao>({janela.edtExportacao->text(), TTipoExportacao::Texto});
        });
        const QByteArray texto = testsupport::ExportarTexto(janela);
        DefinirDialogoDeExportacao(anterior);
        return texto;
    }
    // Counts the printed items of one name over all pages. It serves lines and pictures, which
    // have no text for textos to compare; the comparison adds 1 or 0 per item.
    static int Itens(const report::PreparedReport &r, const QString &nome)
    {
        int n = 0;
        for (const report::PreparedPage &p : r.pages)
            for (const auto &i : p.items)
                n += i.name == nome;
        return n;
    }
    // Gives the message with which the run refuses the options, or an empty string when the run
    // goes through. In that case the unique_ptr frees the form that was opened.
    static QString Erro(TRelatorioFrp &j)
    {
        try {
            std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        } catch (const EErro &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// The kinds, the situation, branch, place and group choose the lines; the exchange prints the
// removed unit before the fitted one; a line without planned date falls in by its request.
TEST_F(RelatoriosCorretivos, IntervencoesCorretivas)
{
    Ordens();
    TRelatorioIntervencoesCorretivas j;
    j.edtDataini->setDate(QDate(2026, 3, 1));
    j.edtDatafim->setDate(QDate(2026, 3, 31));
    // The rows read as order code, Ordem, unit code and kind. Ordem is 1 on a normal or
    // compartment line, 2 on the removed unit and 3 on the fitted one, so the exchange of MT-VELHO
    // for MT-NOVO gives two lines numbered 2 and 3 from a single item.
    const QStringList campos{QStringLiteral("OS"), QStringLiteral("Ordem"), QStringLiteral("SubConjunto"), QStringLiteral("TipoOS")};
    // imprimir is the index in the situation list: 0 takes pending and done, 1 pending, 2 done.
    // Empty codes do not filter, and an empty linhas means the run is expected to stop with
    // nothing selected.
    struct Caso {
        const char *tipos;
        int imprimir;
        const char *filial, *local, *grupo;
        QStringList linhas;
    };
    const QString c1 = QStringLiteral("2026OF100001C"), c2 = QStringLiteral("2026X200002C"), c3 = QStringLiteral("2026X200003C"),
                  c5 = QStringLiteral("2026OF100005C");
    // Taking N with index 0: 100001C enters by its item done in March, 100005C by its plan for 2
    // March, and 200003C by its request of 25 March, having no planned date. 100006C stays out,
    // planned for 20 February, and so does the preventive item of 100001C. With NCS, index 1 and
    // branch 01 the exchange drops out as done, leaving the MOT item and 100005C.
    const Caso casos[] = {
        {"S", 0, "", "", "", {c1 + "|2|MT-VELHO|Subconjunto", c1 + "|3|MT-NOVO|Subconjunto"}},
        {"N", 0, "", "", "", {c1 + "|1||Normal", c5 + "|1||Normal", c3 + "|1||Normal"}},
        {"NPI", 0, "", "", "", {c3 + "|1||Normal"}},
        {"CD", 0, "", "", "", {c2 + "|1|MOT|Compartimento"}},
        {"NCS", 2, "", "", "", {c1 + "|1||Normal", c1 + "|2|MT-VELHO|Subconjunto", c1 + "|3|MT-NOVO|Subconjunto", c2 + "|1|MOT|Compartimento"}},
        {"NCS", 1, "01", "", "", {c1 + "|1|MOT|Compartimento", c5 + "|1||Normal"}},
        {"C", 0, "", "X2", "", {c2 + "|1|MOT|Compartimento"}},
        {"NC", 0, "", "", "CAM", {c2 + "|1|MOT|Compartimento", c3 + "|1||Normal"}},
        // a typed code reaches the statement as a value
        {"NCS", 0, "0'1", "", "", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(c.tipos)).arg(c.imprimir).arg(QLatin1String(c.filial), QLatin1String(c.local), QLatin1String(c.grupo)).toStdString());
        // One window serves all the cases, so each case sets the kinds, the situation and the
        // three codes, empty ones included; a value left out would carry over from the case
        // before.
        Marcar(j.Tipos, QLatin1String(c.tipos));
        j.edtImprimir->setCurrentIndex(c.imprimir);
        // The branch goes in before the place because the list of places is rebuilt from the
        // branch.
        j.edtFilial->setText(QLatin1String(c.filial));
        j.edtLocal->setText(QLatin1String(c.local));
        j.edtGrupo->setText(QLatin1String(c.grupo));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(j));
        if (!tela) {
            // nothing selected: the run stops at the framework's question
            EXPECT_TRUE(c.linhas.isEmpty());
            continue;
        }
        auto *v = dynamic_cast<TRelatorioIntervencoesCorretivasVisualizacao *>(tela.get());
        ASSERT_NE(v, nullptr);
        QStringList linhas = Linhas(v->IntervencaoCorretiva, campos);
        // ordered by equipment, request and order code; the kind column aside
        EXPECT_EQ(linhas.size(), c.linhas.size()) << linhas.join(u' ').toStdString();
        // Both sides are sorted, so this compares content and not print order. Duplicates still
        // count: a line given twice fails against one expected once.
        QStringList esperadas = c.linhas;
        std::sort(linhas.begin(), linhas.end());
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(linhas, esperadas);
    }
    // a blank compartment is none, as in the totals and the statistics: a normal item
    Ordem("2026OF100007C", 'C', "CR-01", "PAT", "2026-03-12");
    // The empty string is not the same as leaving the field out: Item writes '' for it and null
    // for a missing one. Both must end in the normal kind.
    Item("2026OF100007C", {.compartimento = ""});
    Marcar(j.Tipos, QStringLiteral("N"));
    j.edtImprimir->setCurrentIndex(0);
    // The last case left 0'1 as the branch, which selects nothing, so the filters must be emptied
    // before this order can be found.
    for (QLineEdit *e : {j.edtFilial, j.edtLocal, j.edtGrupo})
        e->clear();
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        auto *v = dynamic_cast<TRelatorioIntervencoesCorretivasVisualizacao *>(tela.get());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(Linhas(v->IntervencaoCorretiva, campos).contains(QStringLiteral("2026OF100007C|1||Normal")))
            << Linhas(v->IntervencaoCorretiva, campos).join(u' ').toStdString();
    }
    // The items go first: they are found through the order's code, and once the order is deleted
    // the subquery would return no number for them.
    Sql(QStringLiteral("delete from ITOSINTERNASM where NUMOS in (select NUMOS from OSINTERNASM where CODOS = '2026OF100007C')"));
    Sql(QStringLiteral("delete from OSINTERNASM where CODOS = '2026OF100007C'"));
    // the exchange, as printed: removed first, the code grouped
    Marcar(j.Tipos, QStringLiteral("S"));
    j.edtImprimir->setCurrentIndex(0);
    for (QLineEdit *e : {j.edtFilial, j.edtLocal, j.edtGrupo})
        e->clear();
    {
        // Unlike the cases above, this compares unsorted printed texts, so it fails if the fitted
        // unit comes before the removed one.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetSubConjunto")), (QStringList{QStringLiteral("MT-VELHO"), QStringLiteral("MT-NOVO")}));
        // The printed code is cut as four, three, five and one characters: 2026OF100001C becomes
        // 2026-OF1-00001-C. The dataset keeps it in one piece, which is why the cases above use
        // the plain form.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetOS")), (QStringList{QStringLiteral("2026-OF1-00001-C"), QStringLiteral("2026-OF1-00001-C")}));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTitulo")), QStringList{QStringLiteral("OS corretivas em subconjunto - Pendentes ou Realizadas")});
        // With no branch chosen the label is still printed with nothing after it, whereas the
        // place and group lines disappear when they are empty.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memFiltro")), QStringList{QString::fromUtf8("Período de análise: 01/03/2026 até 31/03/2026\r\nFilial: ")});
    }
    // the title, filter and options lines of every option
    Marcar(j.Tipos, QStringLiteral("NPCDS"));
    j.edtImprimir->setCurrentIndex(1);
    j.edtFilial->setText(QStringLiteral("01"));
    j.edtLocal->setText(QStringLiteral("PAT"));
    j.edtGrupo->setText(QStringLiteral("CARG"));
    // Each refinement is written right after its parent: pre-use after the regular ones,
    // predictive after the compartment. Index 1 gives the ending Pendentes.
    EXPECT_EQ(j.ObterTitulo(), QString::fromUtf8("OS corretivas regulares de pré-uso e em compartimento preditivas e em subconjunto - Pendentes"));
    // an impeditive pre-use order is named impeditive alone
    Marcar(j.Tipos, QStringLiteral("NPICS"));
    EXPECT_EQ(j.ObterTitulo(), QString::fromUtf8("OS corretivas impeditivas e em compartimento e em subconjunto - Pendentes"));
    Marcar(j.Tipos, QStringLiteral("NPCDS"));
    // The filter prints names, not codes: 01 is read as Matriz, PAT as Pátio and CARG as
    // Carregadeiras.
    EXPECT_EQ(j.ObterFiltro(), QString::fromUtf8("Período de análise: 01/03/2026 até 31/03/2026\r\nFilial: Matriz\r\nLocal: Pátio\r\nGrupo: Carregadeiras"));
    // This text is separate from the printed filter and is compared to the character: it has no
    // blank between the label Filial and its value, and it ends with a line for the situation,
    // which the filter leaves to the title.
    EXPECT_EQ(j.DescricaoDasOpcoes(), QString::fromUtf8("Período: 01/03/2026 até 31/03/2026\r\nFilial:Matriz\r\nLocal: Pátio\r\nGrupo: Carregadeiras\r\n"
                                                        "Imprimir intervenções: Pendentes"));
    // a branch lists only its places; none lists every place
    QComboBox *locais = j.findChild<QComboBox *>(QStringLiteral("cbxLocal"));
    ASSERT_NE(locais, nullptr);
    j.edtFilial->setText(QStringLiteral("02"));
    EXPECT_EQ(locais->count(), 2);
    // Clearing the branch must widen the list again, from 2 entries back to 4, so the list has to
    // be rebuilt at each change of the branch and not just narrowed.
    j.edtFilial->clear();
    EXPECT_EQ(locais->count(), 4);
    // the codes name their dictionary entries
    EXPECT_EQ(ObterCampoOrigemSQL(TRelatorioIntervencoesCorretivas::Sql(), QStringLiteral("SubConjunto")), QStringLiteral("SUBCONJSM.CODIGO"));
    EXPECT_EQ(ObterCampoOrigemSQL(TRelatorioIntervencoesCorretivas::Sql(), QStringLiteral("Tipo subconjunto")), QStringLiteral("COMPARTSM.CODIGO"));
    // unticking Normal unticks what hangs from it
    Marcar(j.Tipos, QStringLiteral("NPI"));
    // The box is unticked directly because Marcar clears all six itself and would hide whether the
    // sub-options follow their parent.
    j.Tipos.cbxNormal->setChecked(false);
    EXPECT_FALSE(j.Tipos.cbxPreuso->isChecked());
    EXPECT_FALSE(j.Tipos.cbxImpeditivas->isChecked());
    // the checks in their order
    EXPECT_EQ(Erro(j), QString::fromUtf8("É preciso informar pelo menos um tipo."));
    // The minimum date is how an empty date is entered. The earlier omissions are left in place on
    // purpose: with no kind ticked, the message changes to the final date, and then to the initial
    // date once that is empty too. This proves the order of the checks: initial date, final date,
    // kinds.
    j.edtDatafim->setDate(j.edtDatafim->minimumDate());
    EXPECT_EQ(Erro(j), QString::fromUtf8("É preciso informar a data final."));
    j.edtDataini->setDate(j.edtDataini->minimumDate());
    EXPECT_EQ(Erro(j), QString::fromUtf8("É preciso informar a data inicial."));
}

// One branch is required; an order without place belongs to its machine's branch; newest request
// first per equipment; the item with both a compartment and a subassembly is never listed.
TEST_F(RelatoriosCorretivos, OSCPorEquipamento)
{
    Ordens();
    TRelatorioConsultaOSCPorEquipamento j;
    j.edtDataini->setDate(QDate(2026, 3, 1));
    j.edtDatafim->setDate(QDate(2026, 3, 31));
    Marcar(j.Tipos, QStringLiteral("NCS"));
    // The list offers an entry for all branches, yet a run with it is refused: this report needs
    // one branch, and the empty code that the window starts with counts as none.
    EXPECT_EQ(j.Filial.Descricao->itemText(0), QStringLiteral("Todas as filiais"));
    EXPECT_EQ(Erro(j), QString::fromUtf8("É preciso informar a filial."));
    const QStringList campos{QStringLiteral("Prefixo"), QString::fromUtf8("Código"), QStringLiteral("Tipo"), QStringLiteral("Status")};
    // As in the interventions, imprimir is 0 for both situations, 1 for pending and 2 for done.
    // The branch is filled in all the cases, since without it the run raises an error instead of
    // giving an empty list.
    struct Caso {
        const char *tipos;
        int imprimir;
        const char *filial, *grupo, *equipamento;
        QStringList linhas;
    };
    // For branch 01, 100001C gives four lines from its five items. The exchange is one line here,
    // not two, and the preventive item appears as the second Normal, pending, because this report
    // goes by the order's type. 100005C is absent: requested on 27 February, its plan for March
    // does not count. In branch 02, 200003C is found through its machine's place.
    const Caso casos[] = {
        {"NCS", 0, "02", "", "", {"CM-02|2026X200003C|Normal|P", "CM-02|2026X200002C|Compartimento|R"}},
        {"NCS", 0, "01", "", "",
         {"CR-01|2026OF100006C|Normal|P", "CR-01|2026OF100001C|Normal|R", "CR-01|2026OF100001C|Compartimento|P", "CR-01|2026OF100001C|Subconjunto|R",
          "CR-01|2026OF100001C|Normal|P"}},
        {"NCS", 1, "01", "", "", {"CR-01|2026OF100006C|Normal|P", "CR-01|2026OF100001C|Compartimento|P", "CR-01|2026OF100001C|Normal|P"}},
        {"S", 2, "01", "", "", {"CR-01|2026OF100001C|Subconjunto|R"}},
        {"NPI", 0, "02", "", "", {"CM-02|2026X200003C|Normal|P"}},
        {"CD", 0, "02", "CAM", "", {"CM-02|2026X200002C|Compartimento|R"}},
        {"NCS", 0, "02", "CARG", "", {}},
        {"NCS", 0, "01", "", "CR-01", {"CR-01|2026OF100006C|Normal|P", "CR-01|2026OF100001C|Normal|R", "CR-01|2026OF100001C|Compartimento|P",
                                        "CR-01|2026OF100001C|Subconjunto|R", "CR-01|2026OF100001C|Normal|P"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(c.tipos)).arg(c.imprimir).arg(QLatin1String(c.filial), QLatin1String(c.grupo)).toStdString());
        Marcar(j.Tipos, QLatin1String(c.tipos));
        j.edtImprimir->setCurrentIndex(c.imprimir);
        // The branch and the group must be set before the equipment. Changing them rebuilds the
        // equipment list and drops a code that is no longer in it, so an equipment entered first
        // could be cleared.
        j.edtFilial->setText(QLatin1String(c.filial));
        j.edtGrupo->setText(QLatin1String(c.grupo));
        j.edtEquipamento->setText(QLatin1String(c.equipamento));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(j));
        if (!tela) {
            // nothing selected: the run stops at the framework's question
            EXPECT_TRUE(c.linhas.isEmpty());
            continue;
        }
        auto *v = dynamic_cast<TRelatorioConsultaOSCPorEquipamentoVisualizacao *>(tela.get());
        ASSERT_NE(v, nullptr);
        QStringList linhas = Linhas(v->qryOS, campos);
        // one order's items in any order; the orders newest first
        QStringList esperadas = c.linhas;
        EXPECT_EQ(linhas.size(), esperadas.size()) << linhas.join(u' ').toStdString();
        // Checked before the lists are sorted, which would destroy the order. The second field is
        // the order's code; within each branch of this fleet the higher code also has the later
        // request, so codes going down show the newest first. Equal codes are allowed, being items
        // of one order.
        for (int i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_GE(linhas[i].section(u'|', 1, 1), linhas[i + 1].section(u'|', 1, 1));
        std::sort(linhas.begin(), linhas.end());
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(linhas, esperadas);
    }
    // the title and filter as printed
    Marcar(j.Tipos, QStringLiteral("NS"));
    j.edtImprimir->setCurrentIndex(2);
    j.edtFilial->setText(QStringLiteral("01"));
    j.edtGrupo->setText(QStringLiteral("CARG"));
    j.edtEquipamento->setText(QStringLiteral("CR-01"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    // This report words the situation differently from the interventions: index 2 gives a sentence
    // saying that just the done orders are shown, and index 0 speaks of open and pending ones.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTitulo")),
              QStringList{QStringLiteral("OS corretivas regulares e em subconjunto - Mostrando apenas OS Realizadas.")});
    // Here the filter is a single line with dashes between its parts, and the equipment appears by
    // its code, while branch and group appear by name.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memFiltro")),
              QStringList{QString::fromUtf8("Período de análise: 01/03/2026 até 31/03/2026 - Filial: Matriz - Grupo: Carregadeiras - Equipamento: CR-01")});
    j.edtImprimir->setCurrentIndex(0);
    EXPECT_EQ(j.ObterTitulo(), QStringLiteral("OS corretivas regulares e em subconjunto - OS abertas e pendentes."));
    Marcar(j.Tipos, QStringLiteral("NPI"));
    // As in the interventions, the impeditive option replaces the words for regular and pre-use
    // orders instead of being added to them.
    EXPECT_EQ(j.ObterTitulo(), QStringLiteral("OS corretivas impeditivas - OS abertas e pendentes."));
    Marcar(j.Tipos, QStringLiteral("NS"));
    // the equipment list follows the branch and the group; a code it lacks is dropped
    j.edtGrupo->clear();
    // CR-01 survives the cleared group because branch 01 still has it. Moving to branch 02 must
    // then empty the field, or the next run would combine a branch with a machine that is not
    // there.
    EXPECT_EQ(j.edtEquipamento->text(), QStringLiteral("CR-01"));
    j.edtFilial->setText(QStringLiteral("02"));
    EXPECT_TRUE(j.edtEquipamento->text().isEmpty());
    // The entry at index 0 stands before the machines, so the truck, the one machine of branch 02,
    // is found at index 1.
    EXPECT_EQ(j.Equipamento.Descricao->count(), 2);
    EXPECT_EQ(j.Equipamento.Descricao->itemData(1).toString(), QStringLiteral("CM-02"));
}

// A colour before a date keeps the units whose compartment had an analysis of that colour before
// it, each with its newest one; an empty date is the server's; a unit in stock shows its place.
TEST_F(RelatoriosCorretivos, ControleDeSubconjuntos)
{
    // Analyses belong to a vehicle and a compartment, not to a unit, so MT-NOVO takes those of MOT
    // and TR-01 those of TRA on vehicle 1. MOT goes green, red, green and TRA yellow, red, which
    // makes the newest analysis and the newest one of a given colour differ.
    for (const char *sql : {
             "update SUBCONJSM set LocalDeEstoque = 'X2' where ID_SUBCONJ = 1",
             "insert into SUBCONJSM (ID_SUBCONJ, CODIGO, COMPARTIMENTO, EQUIPAMENTO, MARCACUM) values (3, 'TR-01', 'TRA', 'CR-01', 300)",
             "insert into ResultadoDeAnaliseDeOleo (Data, Veículo, COMPARTIMENTO, Resultado) values "
             "('2026-02-01 10:00:00', 1, 'MOT', 'Verde'), ('2026-02-10 10:00:00', 1, 'MOT', 'Vermelho'), ('2026-03-01 10:00:00', 1, 'MOT', 'Verde'), "
             "('2026-02-05 10:00:00', 1, 'TRA', 'Amarelo'), ('2026-03-15 10:00:00', 1, 'TRA', 'Vermelho')",
             "insert into SubconjHis (ID_SUBCONJ, Data, Operação, Histórico, PEDIDO) values "
             "(2, '2026-01-10', 'Entrada', 'Comprado', 'P-1'), (2, '2026-01-20', 'Montagem', 'Montado na CR-01', 'P-2')",
         })
        Sql(QString::fromUtf8(sql));
    TRelatorioControleSubconjuntos j;
    const QStringList campos{QStringLiteral("SubConjunto"), QStringLiteral("Equipamento"), QStringLiteral("Local"), QStringLiteral("Filial"),
                             QStringLiteral("Resultado")};
    // Finds the date of the analysis shown for one unit. A unit that is not listed gives a null
    // date, so it cannot be mistaken for a real day.
    const auto dia = [](db::Dataset &d, const QString &sub) {
        for (d.first(); !d.eof(); d.next())
            if (d.fieldByName(QStringLiteral("SubConjunto")).asString().trimmed() == sub)
                return d.fieldByName(QStringLiteral("Data")).asDateTime().date();
        return QDate();
    };
    struct Caso {
        const char *resultado;
        QDate data;
        QStringList linhas;
        QDate diaDoNovo;
    };
    const Caso casos[] = {
        {"Vermelho", QDate(2026, 3, 10), {"MT-NOVO|CR-01|PAT|01|Vermelho"}, QDate(2026, 2, 10)},
        // an analysis of the day itself is not before it
        {"Vermelho", QDate(2026, 2, 10), {}, QDate()},
        {"Vermelho", QDate(2026, 3, 20), {"MT-NOVO|CR-01|PAT|01|Vermelho", "TR-01|CR-01|PAT|01|Vermelho"}, QDate(2026, 2, 10)},
        {"Todos", QDate(2026, 3, 10), {"MT-NOVO|CR-01|PAT|01|Verde", "TR-01|CR-01|PAT|01|Amarelo", "MT-VELHO||X2|02|"}, QDate(2026, 3, 1)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((QLatin1String(c.resultado) + c.data.toString(Qt::ISODate)).toStdString());
        j.cbxResultado->setCurrentText(QLatin1String(c.resultado));
        j.edtData->setDate(c.data);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(j));
        if (!tela) {
            // nothing selected: the run stops at the framework's question
            EXPECT_TRUE(c.linhas.isEmpty());
            continue;
        }
        auto *v = dynamic_cast<TRelatorioControleSubconjuntosVisualizacao *>(tela.get());
        ASSERT_NE(v, nullptr);
        QStringList linhas = Linhas(v->Movimento, campos), esperadas = c.linhas;
        std::sort(linhas.begin(), linhas.end());
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(linhas, esperadas);
        EXPECT_EQ(dia(v->Movimento, QStringLiteral("MT-NOVO")), c.diaDoNovo);
    }
    // the latest history row, and the colour cell painted under its text
    j.cbxResultado->setCurrentText(QStringLiteral("Vermelho"));
    j.edtData->setDate(QDate(2026, 3, 10));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        // The unit has two history rows, of 10 and 20 January; note and order number must both
        // come from the later one. Taking them from different rows would show Montado na CR-01
        // with P-1.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetObs")), QStringList{QStringLiteral("Montado na CR-01")});
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPedido")), QStringList{QStringLiteral("P-2")});
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetResultado")), QStringList{QStringLiteral("Vermelho")});
    }
    // the PDF and the workbook carry the same lines
    testsupport::ConferirPdfEPlanilhaComAPrevia(j, {QStringLiteral("DetObs"), QStringLiteral("DetPedido"), QStringLiteral("DetResultado")});
    EXPECT_EQ(j.DescricaoDasOpcoes(), QStringLiteral("Resultados: Vermelho \r\n Data: 10/03/2026"));
    // No analysis in these rows has this colour, so the function that maps a result to its cell
    // colour is asked directly.
    EXPECT_EQ(controle_subconjuntos::CorDoResultado(QStringLiteral("Laranja")), QColor(0xFF, 0xA5, 0));
    // an empty date is the server's, also in the options line
    j.edtData->setDate(j.edtData->minimumDate());
    // The expected day is read from the database server and not from the machine running the test,
    // since the two clocks may be on different days.
    const QDate servidor = ModuloDados->ObterDataServidor();
    EXPECT_EQ(j.Data(), servidor);
    EXPECT_EQ(j.DescricaoDasOpcoes(), QStringLiteral("Resultados: Vermelho \r\n Data: ") + servidor.toString(QStringLiteral("dd/MM/yyyy")));
    // the analyses before today: the newest red of each
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        auto *v = dynamic_cast<TRelatorioControleSubconjuntosVisualizacao *>(tela.get());
        ASSERT_NE(v, nullptr);
        // Both red analyses lie before the server's day once it is past 15 March 2026. On an
        // earlier day TR-01's would not count yet, so the number of lines is not checked then.
        if (servidor > QDate(2026, 3, 15))
            EXPECT_EQ(Linhas(v->Movimento, campos).size(), 2);
    }
    // an empty result reads "Todos"
    j.cbxResultado->setCurrentText(QString());
    j.AtualizarControles();
    EXPECT_EQ(j.cbxResultado->currentText(), QStringLiteral("Todos"));
    EXPECT_TRUE(j.Resultado().isEmpty());
}

}

namespace {

// A page per equipment with its record and its subassemblies; the tyre section only for a
// vehicle with an axle layout.
TEST_F(RelatoriosCorretivos, RelatorioDeEquipamentos)
{
    // The machines get opposite data on purpose. The truck has an axle layout and a manufacturer
    // with a trade name in IDENT; the loader has no layout, and its manufacturer's IDENT is empty,
    // so the full name must be used.
    for (const char *sql : {
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')",
             "insert into MODELOSUBCONJSM (CODIGO, DESCRICAO) values ('M6', 'Motor seis cilindros')",
             "update SUBCONJSM set MODELO = 'M6', SERIE = 'S-123' where ID_SUBCONJ = 2",
             "update Veículo set Configuração = 8 where Veículo = 2",
             "insert into CADASTRO (NUMCAD, NOMECAD, IDENT) values (901, 'Caterpillar Brasil Ltda', ''), (902, 'AB Volvo do Brasil', 'Volvo')",
             "update MODELOSM set Fabricante = 901 where CODIGO = 'CAT'",
             "update MODELOSM set Fabricante = 902 where CODIGO = 'CMH'",
         })
        Sql(QString::fromUtf8(sql));
    TRelatorioDeEquipamentos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    ASSERT_NE(tela, nullptr);
    // The truck's page comes first, so in the lists below that have two values the first belongs
    // to CM-02 and the second to CR-01.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPrefixo")),
              (QStringList{QString::fromUtf8("CM-02 - Caminhão 2"), QString::fromUtf8("CR-01 - Carregadeira 1")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetUnidade")), (QStringList{QStringLiteral("Km"), QStringLiteral("Horas")}));
    // the truck has no subassembly: an empty line
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetSubCodigo")), (QStringList{QString(), QStringLiteral("MT-NOVO")}));
    // the manufacturer by its trade name, or else its name
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetFabricante")), (QStringList{QStringLiteral("Volvo"), QStringLiteral("Caterpillar Brasil Ltda")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetSubModelo")), (QStringList{QString(), QStringLiteral("Motor seis cilindros")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetSubCompartimento")), (QStringList{QString(), QStringLiteral("Motor")}));
    // only the truck has a layout
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("RotPneus")), (QStringList{QString::fromUtf8("Relação de Pneus do Veículo"), QString()}));
    // One page for each machine. The loader's page keeps its tyre heading as an item with empty
    // text, which is why the check above still finds two values.
    EXPECT_EQ(tela->Preparado().pages.size(), 2u);
    // the truck's tyres: the drawing shows their codes, the list gives the axle in words, spares last
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("DetPneuPneu")).isEmpty());
    // The spare is inserted first, with the lowest number, yet must print last, so the order
    // cannot come from the table. T-L2 has no unit of its own, and just T-DD receives history
    // rows.
    Sql(QString::fromUtf8("insert into PNEU (ID_Pneu, Código, Veículo, Posição, Acumulado, AcumuladoUnid, Situação) values "
                          "(31, 'T-EST', 2, 'STP1', 100, 'K', 'Veículo'), (32, 'T-DD', 2, 'DD', 250, 'K', 'Veículo'), (33, 'T-L2', 2, 'L2DE', 0, null, 'Veículo')"));
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação) values (32, '2026-02-01 00:00:00', 'Estoque'), (32, '2026-02-03 00:00:00', 'Veículo')"));
    // The first preview was prepared before the tyres existed, so a second window makes a fresh
    // run.
    TRelatorioDeEquipamentos outra;
    std::unique_ptr<TVisualizacaoDeRelatorio> comPneus(outra.Visualizar());
    ASSERT_NE(comPneus, nullptr);
    EXPECT_EQ(textos(comPneus->Preparado(), QStringLiteral("DetPneuPneu")), (QStringList{QStringLiteral("T-DD"), QStringLiteral("T-L2"), QStringLiteral("T-EST")}));
    EXPECT_EQ(textos(comPneus->Preparado(), QStringLiteral("DetPneuEixo")),
              (QStringList{QString::fromUtf8("Direção"), QString::fromUtf8("2º Eixo L"), QStringLiteral("Estepe")}));
    // The entry date is that of the row in which the tyre went to a vehicle, 3 February, and not
    // that of its stay in stock on the 1st. The two tyres without history print a blank.
    EXPECT_EQ(textos(comPneus->Preparado(), QStringLiteral("DetPneuDataEnt")), (QStringList{QStringLiteral("03/02/2026"), QString(), QString()}));
    const QStringList acumulados = textos(comPneus->Preparado(), QStringLiteral("DetPneuAcumulado"));
    ASSERT_EQ(acumulados.size(), 3);
    EXPECT_TRUE(acumulados[0].startsWith(QStringLiteral("250")) && acumulados[0].endsWith(QStringLiteral(" K"))) << acumulados[0].toStdString();
    EXPECT_TRUE(acumulados[1].endsWith(QStringLiteral(" K"))) << "the vehicle's unit without the tyre's";
    auto *w = static_cast<TRelatorioDeEquipamentosVisualizacao *>(comPneus.get());
    // The drawing is read from the current row, so the cursor must stand on the truck; if it is
    // not found the test stops here rather than compare another machine's bytes.
    ASSERT_TRUE(w->qryEquipamentos.locate(QStringLiteral("Prefixo"), QStringLiteral("CM-02")));
    // The pictures are compared byte by byte, so this holds as long as the drawing gives the same
    // bytes for the same layout and tyres. The order in which the positions are passed here
    // differs from the printed list.
    EXPECT_EQ(w->qryEquipamentos.fieldByName(QStringLiteral("Desenho")).asBytes(),
              pneus_do_veiculo::DesenhoComOsPneus(8, {{QStringLiteral("STP1"), QStringLiteral("T-EST")}, {QStringLiteral("DD"), QStringLiteral("T-DD")},
                                                      {QStringLiteral("L2DE"), QStringLiteral("T-L2")}}));
    // Without this check the equality above would also pass if the drawing ignored the tyres
    // altogether.
    EXPECT_NE(w->qryEquipamentos.fieldByName(QStringLiteral("Desenho")).asBytes(), pneus_do_veiculo::DesenhoComOsPneus(8, {}));
    // the compartments' pictures under the subassemblies, two side by side, only with a picture
    EXPECT_TRUE(textos(comPneus->Preparado(), QStringLiteral("RotImagem1")).isEmpty());
    EXPECT_EQ(Itens(comPneus->Preparado(), QStringLiteral("picImagem1")), 0);
    // A tiny picture made in memory is enough, as what matters is whether a compartment has one.
    // The buffer writes straight into png and has to be open before the save.
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    {
        // The picture is binary, so it goes in as a bound parameter of its own dataset instead of
        // through Sql, which takes a finished statement text.
        db::Dataset u;
        u.setConnection(&ModuloDados->Empresa);
        u.setSql(QStringLiteral("update COMPARTSM set IMAGEM = :Imagem where CODIGO = 'MOT'"));
        u.paramByName(QStringLiteral("Imagem")).setValue(png);
        u.execSQL();
    }
    Sql(QStringLiteral("insert into COMPARTSM (CODIGO, DESCRICAO) values ('TRA', 'Transmissão')"));
    // CR-01 now has three units in MOT, which has a picture, and one in TRA, which has none. In
    // code order they pair as MT-B with MT-C, then MT-NOVO alone, so there are two rows of
    // pictures with the second place of the last one blank, and TR-A brings none.
    Sql(QStringLiteral("insert into SUBCONJSM (ID_SUBCONJ, CODIGO, COMPARTIMENTO, EQUIPAMENTO, MARCACUM) values "
                       "(7, 'MT-B', 'MOT', 'CR-01', 0), (8, 'MT-C', 'MOT', 'CR-01', 0), (9, 'TR-A', 'TRA', 'CR-01', 0)"));
    TRelatorioDeEquipamentos comImagens;
    std::unique_ptr<TVisualizacaoDeRelatorio> figuras(comImagens.Visualizar());
    ASSERT_NE(figuras, nullptr);
    EXPECT_EQ(textos(figuras->Preparado(), QStringLiteral("RotImagem1")), (QStringList{QStringLiteral("Imagem de MT-B"), QStringLiteral("Imagem de MT-NOVO")}));
    EXPECT_EQ(textos(figuras->Preparado(), QStringLiteral("RotImagem2")), (QStringList{QStringLiteral("Imagem de MT-C"), QString()}));
    EXPECT_EQ(Itens(figuras->Preparado(), QStringLiteral("picImagem1")), 2);
    // the truck, whose page comes first, has none; its tyres still print
    EXPECT_EQ(textos(figuras->Preparado(), QStringLiteral("DetPneuPneu")).size(), 3);
    // The letters H, K and D have words; a letter without one is returned as it is, so X prints X.
    for (const auto &[unidade, extenso] : {std::pair{"H", "Horas"}, std::pair{"K", "Km"}, std::pair{"D", "Dias"}, std::pair{"X", "X"}})
        EXPECT_EQ(UnidadeDoMedidorPorExtenso(QLatin1String(unidade)), QLatin1String(extenso));
}

}

namespace {

using listagens_de_subconjuntos::Membro;

// The useful life keeps the main compartments when asked; the fixed one gives a line per
// combination and its filter tests the model's group through the column map; the history lists
// each history row; the services print their flags as words.
TEST_F(RelatoriosCorretivos, ListagensDeSubconjuntos)
{
    // MT-NOVO moves to MOTOR because the fixed listing has its columns for MOTOR and CXTRANSFE,
    // while MT-VELHO stays in MOT, out of use. That leaves CR-01 with two engines, reading 10 and
    // 20, and one transfer case, reading 30. LB01 gets every flag and LB02 just its group, so both
    // wordings of the services are seen.
    for (const char *sql : {
             "update Veículo set AnoFabricação = 2020 where Veículo = 1",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOTOR', 'Motor'), ('CXTRANSFE', 'Caixa de transferência'), ('MOT', 'Motor velho')",
             "update SUBCONJSM set COMPARTIMENTO = 'MOTOR' where ID_SUBCONJ = 2",
             "insert into SUBCONJSM (ID_SUBCONJ, CODIGO, COMPARTIMENTO, EQUIPAMENTO, MARCACUM) values "
             "(4, 'MT-RESERVA', 'MOTOR', 'CR-01', 20), (5, 'CX-01', 'CXTRANSFE', 'CR-01', 30)",
             "insert into SubconjHis (ID_SUBCONJ, Data, Operação, Histórico) values (2, '2026-01-10 08:00:00', 'Entrada', 'Comprado'), "
             "(2, '2026-01-20 08:00:00', 'Montagem', 'Montado'), (2, '2026-02-20 08:00:00', 'Revisão', 'Revisado')",
             "insert into GrupoServ (CODIGO, DESCRICAO) values ('LUB', 'Lubrificação')",
             "update TABSER set GrupoServ = 'LUB', eTrocaDeOleo = 'S', Uso = 'C', ServicoEmSubconjunto = 'S', TipoDeServicoSubconjunto = 'R' where CODIGO = 'LB01'",
             "update TABSER set GrupoServ = 'LUB' where CODIGO = 'LB02'",
         })
        Sql(QString::fromUtf8(sql));
    // Runs a listing and copies out its rows before the form is freed. A run that selects nothing
    // gives a null form, whose cast is null as well, and ends as an empty list.
    const auto linhas = [](TListagemDeSubconjuntos &j, const QStringList &campos) {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(j));
        auto *v = dynamic_cast<TListagemDeSubconjuntosVisualizacao *>(tela.get());
        return v ? Linhas(v->Listagem, campos) : QStringList{};
    };
    TListagemDeSubconjuntos vida(Membro::VidaUtil);
    // The life is the server's current year less the year of manufacture, so the expected number
    // is worked out at run time and does not go stale. MT-VELHO is fitted on no machine and has no
    // line.
    const int vidaEsperada = ModuloDados->ObterDataServidor().year() - 2020;
    QStringList t = linhas(vida, {QStringLiteral("Codigo"), QStringLiteral("Vida")});
    std::sort(t.begin(), t.end());
    EXPECT_EQ(t, (QStringList{QStringLiteral("CX-01|%1").arg(vidaEsperada), QStringLiteral("MT-NOVO|%1").arg(vidaEsperada),
                              QStringLiteral("MT-RESERVA|%1").arg(vidaEsperada)}));
    // the model heads its equipment, each equipment's columns once over its subassemblies, and
    // a line closes each equipment, model and group
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(vida));
        ASSERT_NE(tela, nullptr);
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(textos(r, QStringLiteral("GrpModelo")), QStringList{QStringLiteral("Modelo de equipamentos: CAT - Carregadeira")});
        EXPECT_EQ(textos(r, QStringLiteral("DetEquipamento")), (QStringList{QStringLiteral("CR-01"), QString(), QString()}));
        EXPECT_EQ(textos(r, QStringLiteral("DetAno")), (QStringList{QStringLiteral("2020"), QString(), QString()}));
        EXPECT_EQ(textos(r, QStringLiteral("DetCodigo")).size(), 3);
        // One machine, one model and one group have lines here, so each closing line must be
        // printed once; a count of 3 would mean that it follows each subassembly instead.
        for (const char *linha : {"linFimDoEquipamento", "linFimDoModelo", "linFimDoGrupoDeModelos"})
            EXPECT_EQ(Itens(r, QLatin1String(linha)), 1) << linha;
    }
    // the golden file without the year, so its life does not follow the calendar
    Sql(QString::fromUtf8("update Veículo set AnoFabricação = null where Veículo = 1"));
    testsupport::CompararComOEsperado(Exportado(vida), QStringLiteral("fleet/relatorios/golden/VidaUtilDeSubconjuntos.txt"));
    // The year goes back in after the export, so the listings that follow see the machine as it
    // was set up.
    Sql(QString::fromUtf8("update Veículo set AnoFabricação = 2020 where Veículo = 1"));
    vida.cbxPrincipais->setChecked(true);
    t = linhas(vida, {QStringLiteral("Codigo")});
    std::sort(t.begin(), t.end());
    // The main compartments here are the engine's: both MOTOR units stay and CX-01, the transfer
    // case, goes.
    EXPECT_EQ(t, (QStringList{QStringLiteral("MT-NOVO"), QStringLiteral("MT-RESERVA")}));
    EXPECT_EQ(vida.DescricaoDasOpcoes(), QStringLiteral("Mostrando apenas os subconjuntos principais"));

    TListagemDeSubconjuntos fixo(Membro::VidaUtilFixo);
    t = linhas(fixo, {QStringLiteral("Equipamento"), QStringLiteral("Acumulado Motor"), QString::fromUtf8("Acumulado Caixa Transf.")});
    std::sort(t.begin(), t.end());
    // Two engines and one transfer case make 2 x 1 = 2 lines for CR-01, the reading of 30 repeated
    // on both. The truck has neither and still gets a line, with both readings blank.
    EXPECT_EQ(t, (QStringList{QStringLiteral("CM-02||"), QStringLiteral("CR-01|10|30"), QStringLiteral("CR-01|20|30")}));
    // the averages per group and in all
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(fixo));
        ASSERT_NE(tela, nullptr);
        // Index 1 is the second group, CARG, since CAM comes first. Its engines average (10 + 20)
        // / 2 = 15. Using value instead of indexing gives an empty string if the group is missing,
        // so the check fails without reading past the list.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MedAcumuladoMotor")).value(1), QStringLiteral("15,00"));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("MedAcumuladoCaixaTransf")).value(1), QStringLiteral("30,00"));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabMediaDoGrupo")).value(1), QString::fromUtf8("Média do grupo Carregadeiras"));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("GrpTitulo")), (QStringList{QString::fromUtf8("Grupo: CAM - Caminhões"), QStringLiteral("Grupo: CARG - Carregadeiras")}));
        // The truck's blank reading does not count as zero: the overall average is (30 + 30) / 2 =
        // 30, where three lines would have given 20.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("GerAcumuladoCaixaTransf")), QStringList{QStringLiteral("30,00")});
    }
    // "Grupo" is the model's group, whatever the statement prints under that name
    fixo.memFiltro->setPlainText(QStringLiteral("Grupo: CAM"));
    EXPECT_EQ(linhas(fixo, {QStringLiteral("Equipamento")}), QStringList{QStringLiteral("CM-02")});

    TListagemDeSubconjuntos historico(Membro::Historico);
    t = linhas(historico, {QStringLiteral("CODIGO"), QString::fromUtf8("Operação")});
    // This list is not sorted by the test, and filter keeps the order of the rows, so it also
    // proves that a unit's history runs from the newest move to the oldest.
    EXPECT_EQ(t.filter(QStringLiteral("MT-NOVO|")), (QStringList{QString::fromUtf8("MT-NOVO|Revisão"), QStringLiteral("MT-NOVO|Montagem"), QStringLiteral("MT-NOVO|Entrada")}));
    // A unit without any history is not dropped: it keeps one line with the operation blank.
    EXPECT_EQ(t.filter(QStringLiteral("MT-VELHO|")), QStringList{QStringLiteral("MT-VELHO|")});

    TListagemDeSubconjuntos servicos(Membro::Servicos);
    t = linhas(servicos, {QStringLiteral("CODIGO"), QStringLiteral("eTrocaDeOleo"), QStringLiteral("Uso"), QStringLiteral("ServicoEmSubconjunto"),
                          QStringLiteral("TipoDeServicoSubconjunto")});
    std::sort(t.begin(), t.end());
    // The stored letters come out as words: S as Sim, C as Corretivas, R as Retirada. For LB02 the
    // flags read Não, the use reads Preventivas, and the kind of service stays blank.
    EXPECT_EQ(t, (QStringList{QStringLiteral("LB01|Sim|Corretivas|Sim|Retirada"), QString::fromUtf8("LB02|Não|Preventivas|Não|")}));
}

// The history heads each unit with its record and closes a group of more than one line with a
// line; the services print their activities only when they have some.
TEST_F(RelatoriosCorretivos, HistoricoEServicosImpressos)
{
    // The three units show the three ways a situation is found: MT-NOVO is mounted on CR-01,
    // MT-VELHO is in stock with no history and reads Estoque, and TR-01 is unmounted with one
    // move, whose name it shows. The detail texts of LB01 and LB02 differ in that the second is
    // made of blanks.
    for (const char *sql : {
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('TRA', 'Transmissão')",
             "update SUBCONJSM set SERIE = 'S-9', MARCACUM = 1250.5 where ID_SUBCONJ = 2",
             "insert into SUBCONJSM (ID_SUBCONJ, CODIGO, COMPARTIMENTO, EQUIPAMENTO, MARCACUM) values (6, 'TR-01', 'TRA', null, 0)",
             "insert into SubconjHis (ID_SUBCONJ, Data, Operação, Histórico) values (2, '2026-01-10 08:00:00', 'Entrada', 'Comprado'), "
             "(2, '2026-01-20 08:00:00', 'Montagem', 'Montado'), (6, '2026-01-05 08:00:00', 'Entrada', 'Comprado')",
             "insert into GrupoServ (CODIGO, DESCRICAO) values ('LUB', 'Lubrificação')",
             "update TABSER set GrupoServ = 'LUB', detalhamento = 'Drenar e completar' where CODIGO = 'LB01'",
             "update TABSER set GrupoServ = 'LUB', detalhamento = '  ' where CODIGO = 'LB02'",
         })
        Sql(QString::fromUtf8(sql));
    TListagemDeSubconjuntos historico(Membro::Historico);
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(historico));
        ASSERT_NE(tela, nullptr);
        const report::PreparedReport &r = tela->Preparado();
        // by compartment, then code: MOT's two units, then TRA's
        EXPECT_EQ(textos(r, QStringLiteral("GrpCodigo")), (QStringList{QStringLiteral("MT-NOVO"), QStringLiteral("MT-VELHO"), QStringLiteral("TR-01")}));
        // a mounted unit names its equipment, one in stock its status (its last move)
        EXPECT_EQ(textos(r, QStringLiteral("GrpSituacao")), (QStringList{QStringLiteral("CR-01"), QStringLiteral("Estoque"), QStringLiteral("Entrada")}));
        EXPECT_EQ(textos(r, QStringLiteral("GrpSerie")).value(0), QStringLiteral("S-9"));
        // The reading 1250.5 must come out with a point for the thousands, a comma for the
        // decimals and two places.
        EXPECT_EQ(textos(r, QStringLiteral("GrpAcumulado")).value(0), QStringLiteral("1.250,50"));
        EXPECT_EQ(textos(r, QStringLiteral("GrpCompartimento")).value(2), QString::fromUtf8("TRA - Transmissão"));
        // two lines for MT-NOVO, one for each of the others: one closing line
        EXPECT_EQ(textos(r, QString::fromUtf8("DetOperao")).size(), 4);
        EXPECT_EQ(Itens(r, QStringLiteral("linFimDoGrupo")), 1);
    }
    testsupport::CompararComOEsperado(Exportado(historico), QStringLiteral("fleet/relatorios/golden/HistoricoDeSubconjuntos.txt"));

    TListagemDeSubconjuntos servicos(Membro::Servicos);
    // the operator's order, the statement having none
    for (int i = 0; i < servicos.clbCampos->count(); ++i)
        if (servicos.clbCampos->item(i)->text() == u"CODIGO")
            servicos.clbCampos->item(i)->setCheckState(Qt::Checked);
    // The loop above ticks nothing, and says nothing, if the column is not in the list. This stops
    // the test at the cause instead of at a wrong order later.
    ASSERT_EQ(servicos.clbCampos->findItems(QStringLiteral("CODIGO"), Qt::MatchExactly).size(), 1);
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(servicos));
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCODIGO")), (QStringList{QStringLiteral("LB01"), QStringLiteral("LB02")}));
        const QStringList linhas = textos(tela->Preparado(), QStringLiteral("DetCODIGO"));
        ASSERT_EQ(linhas.size(), 2);
        // only the service with a text has the band, blank text being none
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDetalhamento")), QStringList{QString::fromUtf8("Detalhamento das atividades: Drenar e completar")});
    }
    testsupport::CompararComOEsperado(Exportado(servicos), QStringLiteral("fleet/relatorios/golden/ServicosDeManutencao.txt"));
}

}

namespace {

// A plan item with two joint services gives two rows; the plans print their names.
TEST_F(RelatoriosCorretivos, PlanosDeManutencao)
{
    // An item with a null PLANO belongs to the basic plan; plan 7 is named by its year and
    // environment. Item 1 is joined to items 2 and 3, so LB01 is done together with LB02 and RV01,
    // while those two also stand as items of their own.
    for (const char *sql : {
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOTOR', 'Motor')",
             "insert into PLANOINTERVMOD (NUMERO, MODELO, Ano, Ambiente, Complemento) values (7, 'CAT', 2024, 'Mina', null)",
             "insert into ITPLANOINTERVSM (ID_Item, MODELO, PLANO, INTERV, COMPARTIMENTO, SERVICO, HORAS) values "
             "(1, 'CAT', null, 'L', 'MOTOR', 'LB01', 250), (2, 'CAT', null, 'L', 'MOTOR', 'LB02', 250), (3, 'CAT', null, 'R', 'MOTOR', 'RV01', 500), "
             "(4, 'CAT', 7, 'R', 'MOTOR', 'RV01', 1000)",
             "insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (1, 2), (1, 3)",
         })
        Sql(QString::fromUtf8(sql));
    TListagemDeSubconjuntos planos(Membro::Planos);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(Rodar(planos));
    auto *v = dynamic_cast<TListagemDeSubconjuntosVisualizacao *>(tela.get());
    ASSERT_NE(v, nullptr);
    QStringList t = Linhas(v->Listagem, {QStringLiteral("Servico"), QStringLiteral("Serviço Agregado"), QStringLiteral("Plano")});
    std::sort(t.begin(), t.end());
    // Four items give five rows: LB01 one for each joint service, and the other three one row each
    // with that column blank. The last part is the plan's name, Básico for the null plan and
    // 2024Mina for plan 7.
    EXPECT_EQ(t, (QStringList{QString::fromUtf8("LB01|LB02|Básico"), QString::fromUtf8("LB01|RV01|Básico"), QString::fromUtf8("LB02||Básico"),
                              QString::fromUtf8("RV01||2024Mina"), QString::fromUtf8("RV01||Básico")}));
    // model, plan by its name, intervention and compartment as groups; the service once over the
    // lines of its joint services
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("GrpModelo")), QStringList{QStringLiteral("Modelo: CAT - Carregadeira")});
    // Plan 7 prints before the basic one and has a revision alone, while the basic plan has a
    // lubrication and a revision. That is why three intervention groups follow, and three
    // compartment headings although the compartment is the same in all.
    EXPECT_EQ(textos(r, QStringLiteral("GrpPlano")), (QStringList{QStringLiteral("Plano: 2024Mina"), QString::fromUtf8("Plano: Básico")}));
    EXPECT_EQ(textos(r, QStringLiteral("GrpIntervencao")),
              (QStringList{QString::fromUtf8("Intervenção: Revisão"), QString::fromUtf8("Intervenção: Lubrificação"), QString::fromUtf8("Intervenção: Revisão")}));
    EXPECT_EQ(textos(r, QStringLiteral("GrpCompartimento")).size(), 3);
    EXPECT_EQ(textos(r, QStringLiteral("DetServico")),
              (QStringList{QStringLiteral("RV01"), QStringLiteral("LB02"), QStringLiteral("LB01"), QString(), QStringLiteral("RV01")}));
    // Positions 2 and 3 are LB01's two lines in the list above, the second having its service
    // blank. They are sorted because either joint service may come first.
    QStringList agregados = textos(r, QStringLiteral("DetServioAgregado")).mid(2, 2);
    std::sort(agregados.begin(), agregados.end());
    EXPECT_EQ(agregados, (QStringList{QStringLiteral("LB02"), QStringLiteral("RV01")})) << "LB01's two joint services, each on its line";
    testsupport::CompararComOEsperado(Exportado(planos), QStringLiteral("fleet/relatorios/golden/PlanosDeManutencao.txt"));
    TListagemDeSubconjuntos planilha(Membro::Planilha);
    std::unique_ptr<TVisualizacaoDeRelatorio> folha(Rodar(planilha));
    auto *p = dynamic_cast<TListagemDeSubconjuntosVisualizacao *>(folha.get());
    ASSERT_NE(p, nullptr);
    // The spreadsheet names plans by another rule: the parts are separated by blanks and a missing
    // complement reads Básico, so plan 7 is 2024 Mina Básico here and 2024Mina in the listing.
    EXPECT_EQ(Linhas(p->Listagem, {QStringLiteral("PLANO")}).filter(QStringLiteral("2024")), QStringList{QString::fromUtf8("2024 Mina Básico")});
    // the spreadsheet's title band, the printed day masked so the file does not follow the calendar
    const report::PreparedReport &folhaPreparada = folha->Preparado();
    EXPECT_EQ(textos(folhaPreparada, QStringLiteral("memTitulo")), QStringList{QString::fromUtf8("Planilha de Planos de Intervenção")});
    // The first eight characters are the label with its blank; the rest of the text is not checked
    // here.
    EXPECT_EQ(textos(folhaPreparada, QStringLiteral("memFiltro")).value(0).left(8), QStringLiteral("Filtro: "));
    // The same pattern first proves that a full date is printed and then masks it in the export.
    // Were the wording to change, the match would fail here before the golden file is compared.
    const QRegularExpression impresso(QStringLiteral("Impresso em: \\d{2}/\\d{2}/\\d{4}"));
    EXPECT_TRUE(impresso.match(textos(folhaPreparada, QStringLiteral("memImpresso")).value(0)).hasMatch())
        << textos(folhaPreparada, QStringLiteral("memImpresso")).value(0).toStdString();
    // The exported bytes are read and written back as Latin-1, one byte per character, so masking
    // the date leaves the accented letters as they were.
    QString exportada = QString::fromLatin1(Exportado(planilha));
    exportada.replace(impresso, QStringLiteral("Impresso em: dd/mm/aaaa"));
    testsupport::CompararComOEsperado(exportada.toLatin1(), QStringLiteral("fleet/relatorios/golden/PlanilhaDePlanos.txt"));
    using listagens_de_subconjuntos::NomeDoPlano;
    using listagens_de_subconjuntos::NomeDoPlanoNaPlanilha;
    // Without a year the listing's name begins with a blank, and the complement follows the
    // environment with nothing between them.
    EXPECT_EQ(NomeDoPlano(7, {}, QStringLiteral("Mina"), QStringLiteral("A")), QStringLiteral(" MinaA"));
    // The spreadsheet's name leaves no blank for missing parts: the complement stands alone, and
    // with no part at all the name is Básico.
    EXPECT_EQ(NomeDoPlanoNaPlanilha({}, {}, QStringLiteral("A")), QStringLiteral("A"));
    EXPECT_EQ(NomeDoPlanoNaPlanilha({}, {}, {}), QString::fromUtf8("Básico"));
}

}

namespace {

// The PDF and the workbook carry the preview's lines.
TEST_F(RelatoriosCorretivos, IntervencoesCorretivasEmPdfEPlanilha)
{
    Ordens();
    TRelatorioIntervencoesCorretivas j;
    j.edtDataini->setDate(QDate(2026, 3, 1));
    j.edtDatafim->setDate(QDate(2026, 3, 31));
    Marcar(j.Tipos, QStringLiteral("S"));
    // The directory and both exported files are removed when this object goes out of scope, so it
    // has to outlive the reading of them.
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("c.pdf")), xlsx = saida.filePath(QStringLiteral("c.xlsx"));
    const QString texto = testsupport::TextoDoPdfExportado(j, pdf);
    EXPECT_LT(texto.indexOf(QStringLiteral("MT-VELHO")), texto.indexOf(QStringLiteral("MT-NOVO"))) << texto.toStdString();
    // indexOf gives -1 for a text that is not there, and -1 would pass the order check above; this
    // one proves that the removed unit was really printed.
    EXPECT_GE(texto.indexOf(QStringLiteral("MT-VELHO")), 0);
    // Twice, because the single exchange item prints the order's code on both of its lines,
    // removed and fitted.
    EXPECT_EQ(texto.count(QStringLiteral("2026-OF1-00001-C")), 2);
    const QString celulas = testsupport::CelulasDaPlanilhaExportada(j, xlsx);
    for (const char *v : {"MT-VELHO", "MT-NOVO", "2026-OF1-00001-C", "OS corretivas em subconjunto - Pendentes ou Realizadas"})
        EXPECT_TRUE(celulas.contains(QString::fromLatin1(v))) << v;
}

// The corrective orders per equipment: the PDF and the workbook carry the preview's orders.
TEST_F(RelatoriosCorretivos, OSCPorEquipamentoEmPdfEPlanilha)
{
    Ordens();
    TRelatorioConsultaOSCPorEquipamento j;
    j.edtDataini->setDate(QDate(2026, 3, 1));
    j.edtDatafim->setDate(QDate(2026, 3, 31));
    Marcar(j.Tipos, QStringLiteral("NCS"));
    // The branch is required by this report, so leaving it empty would end the test in an error
    // before anything is exported.
    j.edtFilial->setText(QStringLiteral("01"));
    testsupport::ConferirPdfEPlanilhaComAPrevia(j, {QStringLiteral("memTitulo"), QStringLiteral("DetPrefixo"), QStringLiteral("DetCodigo"),
                                                    QStringLiteral("DetServico"), QStringLiteral("DetSolicitacao"), QStringLiteral("DetStatus"),
                                                    QStringLiteral("DetTipo")});
}

// The subassembly and plan listings: the PDF and the workbook carry the preview's lines.
TEST_F(RelatoriosCorretivos, ListagensEmPdfEPlanilha)
{
    // Together these rows give the six listings something to print: MT-NOVO and its history, a
    // service with a group and a detail text, and a basic and a numbered plan for the plan
    // listings.
    for (const char *sql : {
             "update Veículo set AnoFabricação = 2020 where Veículo = 1",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('MOTOR', 'Motor novo')",
             "insert into SubconjHis (ID_SUBCONJ, Data, Operação, Histórico) values (2, '2026-01-10 08:00:00', 'Entrada', 'Comprado'), "
             "(2, '2026-01-20 08:00:00', 'Montagem', 'Montado')",
             "insert into GrupoServ (CODIGO, DESCRICAO) values ('LUB', 'Lubrificação')",
             "update TABSER set GrupoServ = 'LUB', detalhamento = 'Drenar e completar' where CODIGO = 'LB01'",
             "insert into PLANOINTERVMOD (NUMERO, MODELO, Ano, Ambiente, Complemento) values (7, 'CAT', 2024, 'Mina', null)",
             "insert into ITPLANOINTERVSM (ID_Item, MODELO, PLANO, INTERV, COMPARTIMENTO, SERVICO, HORAS) values "
             "(1, 'CAT', null, 'L', 'MOTOR', 'LB01', 250), (2, 'CAT', 7, 'R', 'MOTOR', 'RV01', 1000)",
         })
        Sql(QString::fromUtf8(sql));
    // Pairs each listing with the printed objects to look for in the PDF and the workbook. The
    // names belong to that listing's layout, so renaming an object there means changing it here as
    // well.
    const std::pair<Membro, QStringList> casos[] = {
        {Membro::VidaUtil, {QStringLiteral("DetEquipamento"), QStringLiteral("DetCodigo")}},
        {Membro::VidaUtilFixo, {QStringLiteral("GrpTitulo")}},
        {Membro::Historico, {QStringLiteral("GrpCodigo"), QStringLiteral("GrpSituacao"), QString::fromUtf8("DetOperao")}},
        {Membro::Servicos, {QStringLiteral("DetCODIGO"), QStringLiteral("DetDetalhamento")}},
        {Membro::Planos, {QStringLiteral("GrpModelo"), QStringLiteral("GrpPlano"), QStringLiteral("DetServico")}},
        {Membro::Planilha, {QStringLiteral("memTitulo")}},
    };
    for (const auto &[membro, objetos] : casos) {
        SCOPED_TRACE(static_cast<int>(membro));
        // A new window for each listing, since the kind is given to the constructor; the number in
        // the trace tells which one failed.
        TListagemDeSubconjuntos j(membro);
        testsupport::ConferirPdfEPlanilhaComAPrevia(j, objetos);
    }
}

}
