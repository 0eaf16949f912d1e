/*
 * Shows journal lines in a grid window, with the account code of each line computed on the client.
 * The constructor sets the statement, the calculated "Conta", the field titles and the grid
 * columns before it calls Iniciar, then restores the stored layout. The two date fields are the
 * only period state: ExecutarConsulta may adjust them on the first run and PassarParametros copies
 * them into the query's parameters. The layout is saved and restored under the window's object
 * name, so renaming the window loses the stored one.
 */
#include "Cb/relatorios/DiarioConsulta.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/PeriodoContabil.h"
#include "Cb/relatorios/LinhaDoPeriodo.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace diario_consulta {

// The grid's columns: field, width in characters, title.
const struct {
    // Must equal the column name or alias in the statement, accents included: findField skips a
    // name it does not find, so a mismatch leaves that field without its title.
    const char *campo;
    int largura;
    const char *titulo;
} kColunas[] = {
    {"Data", 18, "Data"},
    {"NUMLCT", 10, "Número"},
    {"Conta", 30, "Conta"},
    {"A01_DESCTA", 50, "Descrição da conta"},
    // a history is read whole in its cell's tip; the column stays within a screen
    {"A02_HISTOR", 80, "Histórico"},
    {"Tipo de contabilização", 20, "Tipo de contabilização"},
    {"Documento contabilizado", 20, "Documento contabilizado"},
    {"Pessoa", 45, "Pessoa"},
    {"Tipo do documento contabilizado", 30, "Tipo do documento contabilizado"},
    {"Documento bancário", 11, "Documento bancário"},
    {"Favorecido", 45, "Favorecido"},
    {"A02_VALOR", 10, "Valor"},
    {"A02_D_C", 1, "D/C"},
    {"A02_CODDOC", 20, "Observação"},
    {"Número interno do documento contabilizado", 10, "Número interno do documento contabilizado"},
    {"Número do lançamento bancário", 10, "Número do lançamento bancário"},
};

} // namespace diario_consulta


// Call it before the dataset is opened, since it adds a field and hooks the opening itself.
void ContaPelaMascaraDoPlano(db::Dataset &qryBase)
{
    // the company's mask for a plan without one
    qryBase.addField(QStringLiteral("Conta"), db::FieldType::String, 40).setKind(db::FieldKind::Calculated);
    // Both handlers share this string, which must outlive the function. It is read again at each
    // opening, so the company's mask is looked up once per opening and not once per row.
    auto daEmpresa = std::make_shared<QString>();
    qryBase.beforeOpen.chain([daEmpresa](db::Dataset &) { *daEmpresa = ObterMascaraPlano(QDate()); });
    qryBase.onCalcFields.set([daEmpresa](db::Dataset &d) {
        const db::Field *m = d.findField(QStringLiteral("Mascara"));
        const db::Field *c = d.findField(QStringLiteral("A02_CODCTA"));
        if (!c)
            return;
        // Trimmed, so a mask of blanks counts as no mask and falls back to the company's.
        QString mascara = m ? m->asString().trimmed() : QString();
        if (mascara.isEmpty())
            mascara = *daEmpresa;
        d.fieldByName(QStringLiteral("Conta")).setValue(CodigoImpresso(mascara, c->asString().trimmed()));
    });
}

TDiarioConsulta::TDiarioConsulta(QWidget *dono) : TConsulta(dono)
{
    setObjectName(QStringLiteral("DiarioConsulta"));
    setWindowTitle(QString::fromUtf8("Diário: Consulta"));
    resize(900, 480);
    if (ModuloDados && !MDConsultas)
        CriarMDConsultas();
    const TDatasDoPeriodo periodo = LinhaDoPeriodo(pnlSuperior, QString::fromUtf8("Mostrar diário entre"), QStringLiteral("e"));
    edtDataini = periodo.Inicio;
    edtDatafin = periodo.Fim;
    // The inner select is wrapped as t so that a condition put at the marker can use the aliases,
    // such as Pessoa. The inner join drops lines without a row in LCBA2, while the left joins keep
    // lines without a person or a plan. datediff counts day boundaries, so a line of 31/01 at
    // 18:00 still falls within a period ending on 31/01 at 00:00.
    qryBase.setSql(QString::fromUtf8(
        "select * from (select v.Data, v.NUMLCT, v.A02_CODCTA, v.A02_HISTOR, v.[Tipo de contabilização], v.[Documento contabilizado],\n"
        "  c.NOMECAD as Pessoa, v.[Tipo do documento contabilizado], v.[Documento bancário], v.Favorecido, v.A02_VALOR, v.A02_D_C,\n"
        "  x.A02_CODDOC, v.a01_descta as A01_DESCTA, v.Numint as [Número interno do documento contabilizado],\n"
        "  v.NUMLAN as [Número do lançamento bancário], p.MASCPCONTA as Mascara\n"
        "  from LctoContabil v inner join LCBA2 x on x.ID = v.Id left join CADASTRO c on c.NUMCAD = v.NUMCAD\n"
        "  left join LCBA1Hdr p on p.NUMPLC = v.NUMPLC\n"
        "  where datediff(day, :DATAINI, v.Data) >= 0 and datediff(day, v.Data, :DATAFIN) >= 0) t\n"
        "/*WHERE*/\n"
        "order by Data, NUMLCT"));
    ContaPelaMascaraDoPlano(qryBase);
    qryBase.afterOpen.chain([](db::Dataset &d) {
        for (const auto &c : diario_consulta::kColunas)
            if (db::Field *f = d.findField(QString::fromUtf8(c.campo)))
                f->setDisplayLabel(QString::fromUtf8(c.titulo));
        if (db::Field *f = d.findField(QStringLiteral("Data")))
            f->setDisplayWidth(9);
        if (db::Field *f = d.findField(QStringLiteral("A02_VALOR")))
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
    });
    QStringList colunas;
    // Tab-separated parts with the last one empty, as in "NUMLCT", "10", "Número", "".
    for (const auto &c : diario_consulta::kColunas)
        colunas << QStringLiteral("%1\t%2\t%3\t").arg(QString::fromUtf8(c.campo)).arg(c.largura).arg(QString::fromUtf8(c.titulo));
    grdBase->setSelected(colunas);
    Iniciar();
    // a column the stored layout does not know stays where the grid put it
    ui::restoreGridLayout(*grdBase, settings::RegistryStorage(), objectName());
}

// The body runs before the base classes are torn down, so the grid can still be read here.
TDiarioConsulta::~TDiarioConsulta()
{
    settings::RegistryStorage registro;
    ui::saveGridLayout(*grdBase, registro, objectName());
}

void TDiarioConsulta::ExecutarConsulta(bool inicial)
{
    if (inicial) {
        // The minimum date stands for "not filled in", so a start date set before the first run is
        // kept, and the end date with it.
        if (edtDataini->date() == edtDataini->minimumDate()) {
            const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
            edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
            edtDatafin->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
        }
        // a month before the current plan's first day starts on it
        if (MDConsultas)
            if (const QDate primeiro = MDConsultas->ObterDataInicialDoPlano(); primeiro.isValid()) {
                // Each end is moved on its own: with a plan starting on 15/03, the month 01/03 to
                // 31/03 becomes 15/03 to 31/03, and a month wholly before the plan shrinks to its
                // first day.
                if (edtDataini->date() < primeiro)
                    edtDataini->setDate(primeiro);
                if (edtDatafin->date() < primeiro)
                    edtDatafin->setDate(primeiro);
            }
    }
    // the rows read again over fresh columns: the columns as the operator has them now stay
    if (!inicial) {
        settings::RegistryStorage registro;
        ui::saveGridLayout(*grdBase, registro, objectName());
    }
    TConsulta::ExecutarConsulta(inicial);
    if (!inicial)
        ui::restoreGridLayout(*grdBase, settings::RegistryStorage(), objectName());
}

void TDiarioConsulta::PassarParametros()
{
    // Midnight is enough for both ends because the statement compares whole days.
    if (db::Param *p = qryBase.findParam(QStringLiteral("DATAINI")))
        p->setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    if (db::Param *p = qryBase.findParam(QStringLiteral("DATAFIN")))
        p->setValue(QDateTime(edtDatafin->date(), QTime(0, 0)));
}

void AbrirDiarioConsulta()
{
    MostrarForm(new TDiarioConsulta(ui::mainWindow()));
}
