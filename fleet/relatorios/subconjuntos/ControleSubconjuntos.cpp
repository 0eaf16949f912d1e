/*
 * Lists subassemblies under the equipment that carries them, each with its newest oil analysis
 * before a chosen day and, if asked, of a chosen result. The options form decides which statement
 * runs, while the preview window holds the dataset and draws the page in code.
 * AplicarFiltroNaQueryPrincipal writes the conditions into the preview's statement and leaves the
 * filter's values in valoresDoFiltro_. PassarParametros then binds those values, the day and the
 * result, so it depends on the text set before it. The result names link the combo box, the SQL
 * comparison and the cell colours, and have to be spelled alike in all three.
 */
#include "fleet/relatorios/subconjuntos/ControleSubconjuntos.h"

#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QListWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace controle_subconjuntos {

// Entry 0 is the "no restriction" choice: Resultado() turns it into an empty string and
// AtualizarControles falls back to it, so it has to stay first. The others are compared with the
// Resultado column as they are written here.
const char *const kResultados[5] = {"Todos", "Verde", "Amarelo", "Laranja", "Vermelho"};

// Case does not matter, so "verde" and "Verde" both give the same green. A name outside the table,
// the empty one included, gives white.
QColor CorDoResultado(const QString &resultado)
{
    static const struct {
        const char *nome;
        QColor cor;
    } cores[] = {{"Vermelho", QColor(0xFF, 0, 0)}, {"Verde", QColor(0, 0x80, 0)}, {"Amarelo", QColor(0xFF, 0xFF, 0)}, {"Laranja", QColor(0xFF, 0xA5, 0)}};
    for (const auto &c : cores)
        if (resultado.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
            return c.cor;
    return QColor(0xFF, 0xFF, 0xFF);
}

namespace {

// One row per subassembly; the place is its equipment's, or its stock place when it is mounted
// on none. The history row and the analysis are the newest ones (the latest key breaks a tie).
const char *const kMovimento =
    "select * from (\n"
    " select Equipamentos.[Veículo] as [Veículo], s.EQUIPAMENTO as Equipamento, v.[Situação] as [Situação Veículo],\n"
    "  Equipamentos.Modelo as Modelo, Equipamentos.grupo as Grupo,\n"
    "  case when Equipamentos.[Veículo] is not null then dbo.ObterAcumuladoVeiculoNaData(Equipamentos.[Veículo], null) end as AcumEquip,\n"
    "  l.LOCAL as Local, l.FILIAL as Filial,\n"
    "  s.COMPARTIMENTO as Compartimento, s.CODIGO as SubConjunto, s.MARCACUM as AcumSub, dbo.ObterStatusSubconj(s.ID_SUBCONJ) as [Situação],\n"
    "  s.MODELO as [Modelo subconjunto], s.ParametroDurabilidade as ParametroDurabilidade, s.ServicoPreventivo as ServicoPreventivo,\n"
    "  h.[Histórico] as Obs, h.PEDIDO as Pedido, h.NF as NF, h.OSE as OSE,\n"
    "  a.[Data] as [Data], a.Resultado as Resultado,\n"
    "  case when a.Id is not null then dbo.ObterAcumuladoSubconjuntoNaData(s.CODIGO, a.[Data]) end as AcumAnalise\n"
    " from SUBCONJSM s\n"
    " left join Equipamentos on Equipamentos.Prefixo = s.EQUIPAMENTO\n"
    " left join Veículo v on v.[Veículo] = Equipamentos.[Veículo]\n"
    " left join LOCAL l on l.LOCAL = coalesce(Equipamentos.[Local], s.LocalDeEstoque)\n"
    " left join SubconjHis h on h.ID_SUBCONJHis = (select top 1 x.ID_SUBCONJHis from SubconjHis x where x.ID_SUBCONJ = s.ID_SUBCONJ\n"
    "  order by x.[Data] desc, x.ID_SUBCONJHis desc)\n"
    " left join ResultadoDeAnaliseDeOleo a on a.Id = (select top 1 r.Id from ResultadoDeAnaliseDeOleo r\n"
    "  where r.[Veículo] = Equipamentos.[Veículo] and r.COMPARTIMENTO = s.COMPARTIMENTO and r.[Data] < :Data\n"
    "  /*resultado*/\n"
    "  order by r.[Data] desc, r.Id desc)\n"
    ") t where 1=1\n"
    "/*resultado externo*/\n"
    "/*where*/\n"
    "order by Equipamento, SubConjunto";

QString Dia(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}
}


// The marks are themselves SQL comments, so a mark left unfilled does not disturb the statement;
// :Data has to be bound in every case. Analyses are matched by vehicle and compartment, so a
// subassembly mounted on no equipment has a null vehicle, matches none and comes with Data,
// Resultado and AcumAnalise null. Decoding as UTF-8 keeps accented names such as [Veículo] intact.
QString TRelatorioControleSubconjuntos::Sql() { return QString::fromUtf8(controle_subconjuntos::kMovimento); }

// Builds the whole page in code. The memos reach the data by the dataset name frpCampos and by
// column name, so renaming a column in the statement means renaming it here too.
TRelatorioControleSubconjuntosVisualizacao::TRelatorioControleSubconjuntosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioControleSubconjuntosVisualizacao"));
    // The unfilled statement is only the starting text; AplicarFiltroNaQueryPrincipal replaces it
    // before a filtered run.
    intervencoes::PrepararConsulta(Movimento, TRelatorioControleSubconjuntos::Sql());
    // The name is released first so that frpCampos then stands for Movimento in the expressions
    // below.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Consultas << &Movimento;
    const double largura = 780;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QStringLiteral("Controle de Subconjuntos"), largura);
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    // Wraps a column name as a report expression: "Modelo" becomes [frpCampos."Modelo"].
    const auto campo = [](const char *c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(QString::fromUtf8(c)); };
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndEquipamento"), QRectF(0, 70, largura, 30));
    // A new group starts when the equipment changes, which relies on the statement ordering by
    // Equipamento first; under another order one equipment could head several groups.
    grupo.setCondition(campo("Equipamento"));
    relatorios_da_frota::EmNegrito(grupo.addMemo(QStringLiteral("GrpEquipamento"), QRectF(0, 0, 520, 12),
                        QStringLiteral("Equipamento: ") + campo("Equipamento") + QStringLiteral(" Modelo: ") + campo("Modelo")));
    report::Memo &acumulado = relatorios_da_frota::EmNegrito(grupo.addMemo(QStringLiteral("GrpAcumulado"), QRectF(540, 0, 240, 12), QStringLiteral("Acumulado: ") + campo("AcumEquip")));
    acumulado.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x, largura;
        int formato; // 0 text, 1 day, 2 meter
    };
    // Each column starts 2 units after the previous one ends: SubConjunto covers 0 to 70, AcumSub
    // starts at 72 and ends at 132, Data starts at 134. The last, OSE, ends at 704 + 76 = 780, the
    // page's full width, so widening one column means moving those to its right and taking the
    // space from another.
    const Coluna colunas[] = {{"SubConjunto", "SubConjunto", "SubConjunto", 0, 70, 0}, {"AcumSub", "Acumulado", "AcumSub", 72, 60, 2},
                              {"Data", "Data", "Data", 134, 56, 1},           {"AcumAnalise", "Acum. Análise", "AcumAnalise", 192, 64, 2},
                              {"Resultado", "Resultado", "Resultado", 258, 60, 0}, {"Obs", "Obs", "Obs", 320, 230, 0},
                              {"Pedido", "Pedido", "Pedido", 552, 74, 0},     {"NF", "NF", "NF", 628, 74, 0},
                              {"OSE", "OSE", "OSE", 704, 76, 0}};
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 104, largura, 12));
    dados.setDataset(QStringLiteral("frpCampos"));
    // One pass makes both the heading, in the group band, and the value, in the data band, from
    // the same x and width, so they stay aligned and the headings are repeated for each equipment.
    for (const Coluna &c : colunas) {
        relatorios_da_frota::EmNegrito(grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 16, c.largura, 12), QString::fromUtf8(c.titulo)));
        const bool resultado = QLatin1String(c.nome) == u"Resultado";
        if (resultado)
            // the cell painted in the result's colour under its text, white without one
            for (const char *cor : {"Vermelho", "Verde", "Amarelo", "Laranja"}) {
                // Four empty memos share the cell, each lit by its own result name, so at most one
                // shows. They are added before the text memo because they have to lie under it.
                report::Memo &fundo = dados.addMemo(QStringLiteral("Cor") + QLatin1String(cor), QRectF(c.x, 0, c.largura, 12), QString());
                fundo.setHighlightCondition(campo("Resultado") + QStringLiteral(" = '%1'").arg(QLatin1String(cor)));
                fundo.setHighlightColor(controle_subconjuntos::CorDoResultado(QLatin1String(cor)));
            }
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), campo(c.campo));
        if (c.formato == 1)
            d.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        else if (c.formato == 2) {
            d.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("#,##0.00")));
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        // The result column gets no grey: its text memo lies over the coloured ones, and a
        // highlight of its own would cover them on even lines.
        if (!resultado) {
            // even lines shaded
            d.setHighlightCondition(QStringLiteral("<Line#> mod 2 = 0"));
            d.setHighlightColor(QColor::fromRgb(0xD8, 0xD8, 0xD8)); // 14211288
        }
    }
}

// Reads the filter's fields, builds the two option controls, registers them in Memoria and only
// then restores the remembered values, since the restoring writes into those controls.
TRelatorioControleSubconjuntos::TRelatorioControleSubconjuntos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioControleSubconjuntos"));
    setWindowTitle(QStringLiteral("Controle de Subconjuntos"));
    // Without the data module the form is still built, but Campos stays closed and offers no
    // fields.
    if (ModuloDados) {
        // the filter's fields: the outer select's columns, no rows
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setSql(intervencoes::PreencherMarcas(Sql(), {{QStringLiteral("/*where*/"), QStringLiteral("and 1=0")}}));
        // The statement needs a value for :Data even to return its columns; the day itself does
        // not matter, as 1=0 rejects every row.
        Campos.paramByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
        // These have to match the statement's column aliases, apart from case. A column added to
        // the statement stays hidden from the filter until it is listed here; Data and Resultado
        // are left out and have their own controls below.
        static const char *const oferecidos[] = {"Local", "Filial", "Equipamento", "Situação Veículo", "Modelo", "Grupo", "AcumEquip",
                                                 "SubConjunto", "Compartimento", "Situação", "Modelo subconjunto", "ParametroDurabilidade",
                                                 "ServicoPreventivo"};
        for (int i = 0; i < Campos.fieldCount(); ++i) {
            bool oferecido = false;
            for (const char *o : oferecidos)
                oferecido = oferecido || Campos.field(i).fieldName().compare(QString::fromUtf8(o), Qt::CaseInsensitive) == 0;
            Campos.field(i).setVisible(oferecido);
        }
    }
    auto *painel = new QWidget(pgnOpcoes);
    auto *caixa = new QGridLayout(painel);
    cbxResultado = new QComboBox(painel);
    cbxResultado->setObjectName(QStringLiteral("cbxResultado"));
    // Text outside the list can be typed, and Resultado() passes it on as it is, trimmed: "Azul"
    // becomes a condition on that very word.
    cbxResultado->setEditable(true);
    for (const char *r : controle_subconjuntos::kResultados)
        cbxResultado->addItem(QString::fromUtf8(r));
    auto *lr = new QLabel(QStringLiteral("Resultado"), painel);
    lr->setBuddy(cbxResultado);
    caixa->addWidget(lr, 0, 0);
    caixa->addWidget(cbxResultado, 0, 1);
    edtData = new TCampoDeDataOpcional(painel);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // the earliest date stands for none typed: the server's day then
    edtData->setMinimumDate(QDate(1899, 12, 30));
    // Qt shows this text in place of the minimum date, and ignores it when it is empty, hence the
    // single space.
    edtData->setSpecialValueText(QStringLiteral(" "));
    edtData->setCalendarPopup(true);
    // Starts with no day typed. The minimum has to be set before this, as it is the value read
    // back here.
    edtData->setDate(edtData->minimumDate());
    auto *ld = new QLabel(QStringLiteral("Data"), painel);
    ld->setBuddy(edtData);
    caixa->addWidget(ld, 1, 0);
    caixa->addWidget(edtData, 1, 1);
    Memoria.addText(QStringLiteral("cbxResultado.Text"), [this] { return cbxResultado->currentText(); },
                    [this](const QString &s) { cbxResultado->setCurrentText(s); });
    // An untyped day is remembered as an empty string, not as 1899-12-30. On the way back an empty
    // or unreadable text parses to an invalid date and returns the field to its untyped state. ISO
    // text keeps the memory independent of the display format.
    Memoria.addText(QStringLiteral("edtData.Date"), [this] { return DataVazia(edtData->date()) ? QString() : edtData->date().toString(Qt::ISODate); },
                    [this](const QString &s) {
                        const QDate v = QDate::fromString(s, Qt::ISODate);
                        edtData->setDate(v.isValid() ? v : edtData->minimumDate());
                    });
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    Inicializar();
    // the statement keeps its own order
    clbCampos->hide();
    lblOrdem->hide();
    RestaurarMemorias();
    AtualizarControles();
    // Connected last, so the filter text restored above does not trigger an update through it.
    connect(memFiltro, &QPlainTextEdit::textChanged, this, [this] { AtualizarControles(); });
}

void TRelatorioControleSubconjuntos::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    if (cbxResultado && cbxResultado->currentText().trimmed().isEmpty())
        cbxResultado->setCurrentText(QString::fromUtf8(controle_subconjuntos::kResultados[0]));
}

QString TRelatorioControleSubconjuntos::Resultado() const
{
    const QString r = cbxResultado->currentText().trimmed();
    return r.compare(QString::fromUtf8(controle_subconjuntos::kResultados[0]), Qt::CaseInsensitive) == 0 ? QString() : r;
}

// The printed description and the :Data parameter both take the day from here, so the day stated
// is the day used. Without the data module it is this machine's day.
QDate TRelatorioControleSubconjuntos::Data() const
{
    if (!DataVazia(edtData->date()))
        return edtData->date();
    return ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
}

QString TRelatorioControleSubconjuntos::DescricaoDasOpcoes()
{
    const QString texto = cbxResultado->currentText().trimmed();
    QString d = texto.isEmpty() ? QString() : QStringLiteral("Resultados: ") + texto;
    d += d.isEmpty() ? QStringLiteral("Data: ") : QStringLiteral(" \r\n Data: ");
    return d + controle_subconjuntos::Dia(Data());
}

// The main window, not this form, is the preview's Qt parent, so deleting the form does not delete
// the preview as its child. The cast in the two methods below expects this very type.
TVisualizacaoDeRelatorio *TRelatorioControleSubconjuntos::CriarTelaDeVisualizacao()
{
    return new TRelatorioControleSubconjuntosVisualizacao(ui::mainWindow());
}

// Fills the marks in two steps: first the result conditions, then the filter's conditions at the
// remaining where mark.
void TRelatorioControleSubconjuntos::AplicarFiltroNaQueryPrincipal()
{
    auto *tela = qobject_cast<TRelatorioControleSubconjuntosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    QStringList condicoes;
    // Gathers the condition texts for the statement and their values for PassarParametros, which
    // is why the values live in a member.
    intervencoes::CondicaoDoFiltro(*this, condicoes, valoresDoFiltro_);
    // a colour keeps, of each subassembly, its newest analysis of that colour, and leaves out
    // those without one
    const bool comResultado = !Resultado().isEmpty();
    // Both conditions are needed. Take a subassembly with "Verde" on 1 March and "Vermelho" on 5
    // March: asked for "Verde", the inner one picks the 1 March analysis, where the outer one
    // alone would drop the row. The inner one alone would keep subassemblies without a green
    // analysis, as the left join returns them with nulls.
    const QString sql = intervencoes::PreencherMarcas(Sql(), {{QStringLiteral("/*resultado*/"), comResultado ? QStringLiteral("and r.Resultado = :Resultado") : QString()},
                                                              {QStringLiteral("/*resultado externo*/"), comResultado ? QStringLiteral("and Resultado = :Resultado") : QString()}});
    db::Dataset &q = tela->Movimento;
    // Closed before its statement is replaced, so that no rows of the previous choice remain open
    // under the new text.
    q.close();
    q.setSql(intervencoes::AplicarNaMarca(sql, condicoes, QStringLiteral(" and ")));
}

// Has to follow AplicarFiltroNaQueryPrincipal, because the parameters looked up here come from the
// statement it set.
void TRelatorioControleSubconjuntos::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioControleSubconjuntosVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset &q = tela->Movimento;
    // Midnight at the start of the day, compared with "<": for 10/03/2024 an analysis of 09/03 at
    // 23:59 counts and one of 10/03 at 08:00 does not.
    q.paramByName(QStringLiteral("Data")).setValue(QDateTime(Data(), QTime(0, 0)));
    // The parameter exists only when a result was chosen and its conditions were written in, so it
    // is looked up with find and skipped when absent.
    if (db::Param *p = q.params().find(QStringLiteral("Resultado"))) {
        p->setType(db::FieldType::String);
        p->setValue(Resultado());
    }
    // The condition text is left empty because it is already in the statement; only the values are
    // passed.
    if (!valoresDoFiltro_.isEmpty())
        PassarValoresDoFiltro(q, TCondicaoParametrizada{QString(), valoresDoFiltro_});
}

// Building the form is inside the try as well, since its constructor opens a query that can fail.
// An EAbort ends the opening without a message, while other standard exceptions are shown to the
// user and go no further.
void AbrirRelatorioControleSubconjuntos(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        MostrarForm(new TRelatorioControleSubconjuntos(ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}
