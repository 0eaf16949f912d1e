/*
 * Lists the vehicles that have stood still for at least a chosen number of days. The options
 * window opens the query once with a condition that is never true, just to learn its columns, then
 * adds the field for the number of days and remembers its value. When the report runs,
 * PassarParametros puts the date and the number of days into the preview's datasets. Both windows
 * take the query from Sql(), so its marker, its parameter names and the aliases used by the
 * columns have to change together.
 */
#include "fleet/relatorios/MaquinasParadas.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace maquinas_paradas {

const char *const kCampo = "frpCampos";

// Campo("Dias") gives [frpCampos."Dias"], the form in which a memo refers to a field of the
// registered dataset.
QString Campo(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kCampo), QString::fromUtf8(nome));
}

}


// The limit is inclusive: with :Dias at 30, a vehicle stopped for exactly 30 days is listed. It is
// applied inside t, before any condition placed at the marker. Vehicles with equal days are
// ordered by Prefixo.
QString TRelatorioDeMaquinasParadasVisualizacao::Sql()
{
    return QStringLiteral("select * from (select * from dbo.ObterUltimaMovimentacaoVeiculo(:Data) m where m.Dias >= :Dias) t\n/*WHERE*/\n"
                          "order by Dias desc, Prefixo");
}

TRelatorioDeMaquinasParadasVisualizacao::TRelatorioDeMaquinasParadasVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioDeMaquinasParadasVisualizacao"));
    if (ModuloDados)
        Veiculos.setConnection(&ModuloDados->Empresa);
    Veiculos.setLockType(db::LockType::ReadOnly);
    Veiculos.setCommandTimeout(0);
    // :Data and :Dias get no value here; PassarParametros sets them before the report runs.
    Veiculos.setSql(Sql());
    // Removed before the add, since the reverse order would drop the dataset just registered.
    Relatorio.removeDataset(QLatin1String(maquinas_paradas::kCampo));
    Relatorio.addDataset(QLatin1String(maquinas_paradas::kCampo), Veiculos);
    Consultas << &Veiculos;

    const double largura = 540;
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8("Relatório de Máquinas Paradas"), largura);
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 14));
    // Without this the column titles would appear just once, and later pages would show bare
    // values.
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 88, largura, 13));
    dados.setDataset(QLatin1String(maquinas_paradas::kCampo));
    struct Coluna {
        const char *nome, *titulo;
        QString texto;
        double x, largura;
        report::DisplayFormat formato;
        bool direita;
    };
    // Positions are set by hand, each column starting a little after the previous one ends: 0 to
    // 230, 232 to 302, 304 to 374, 380 to 480, and 482 to 540, which is exactly the page width.
    // Widening one means moving those to its right. The first column joins two fields in one text.
    for (const Coluna &c : {Coluna{"Equipamento", "Equipamento", maquinas_paradas::Campo("Prefixo") + QStringLiteral(" - ") + maquinas_paradas::Campo("Descricao"), 0, 230, {}, false},
                            Coluna{"Data", "Data", maquinas_paradas::Campo("Data"), 232, 70, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")), false},
                            Coluna{"Medidor", "Medidor", maquinas_paradas::Campo("Medidor"), 304, 70, report::DisplayFormat::number(QStringLiteral("#,##0.##")), true},
                            Coluna{"Operacao", "Operação", maquinas_paradas::Campo("Operacao"), 380, 100, {}, false},
                            Coluna{"Dias", "Dias parado", maquinas_paradas::Campo("Dias"), 482, 58, {}, true}}) {
        // The prefixes keep title and value memos apart by name, as in CabDias and DetDias.
        report::Memo &t = cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        QFont f = t.font();
        f.setBold(true);
        t.setFont(f);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), c.texto);
        d.setDisplayFormat(c.formato);
        // Title and value are aligned together, so that the title stands over the digits.
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

TRelatorioDeMaquinasParadas::TRelatorioDeMaquinasParadas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeMaquinasParadas"));
    setWindowTitle(QString::fromUtf8("Relatório de Máquinas Paradas"));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        QString sql = TRelatorioDeMaquinasParadasVisualizacao::Sql();
        // A condition that is never true makes the query return its columns and no rows, which is
        // all the field list needs.
        sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"));
        Campos.setSql(sql);
        // Placeholder values: the query has to have both parameters filled to open, and no row
        // survives whatever the date.
        Campos.paramByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("Dias")).setValue(0);
        Campos.open();
    }
    edtDiasParados = new QSpinBox(pgnOpcoes);
    edtDiasParados->setObjectName(QStringLiteral("edtDiasParados"));
    edtDiasParados->setRange(0, 99999);
    auto *rotulo = new QLabel(QString::fromUtf8("Mínimo de dias parado"), pgnOpcoes);
    rotulo->setBuddy(edtDiasParados);
    auto *caixa = new QGridLayout;
    caixa->addWidget(rotulo, 0, 0);
    caixa->addWidget(edtDiasParados, 0, 1);
    caixa->setColumnStretch(2, 1);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 4, 0, 1, 2);
    QSpinBox *e = edtDiasParados;
    // The value is kept as text. Text that is not a number leaves the field as it was, and a
    // number outside the range is clamped by the spin box: 150000 becomes 99999.
    Memoria.addText(QStringLiteral("edtDiasParados.Value"), [e] { return QString::number(e->value()); }, [e](const QString &s) {
        bool ok = false;
        const int v = s.toInt(&ok);
        if (ok)
            e->setValue(v);
    });
    Inicializar();
    // the listing keeps its own order
    clbCampos->hide();
    lblOrdem->hide();
    // Runs last, because it can only bring back entries already registered in Memoria, such as the
    // number of days above.
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioDeMaquinasParadas::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeMaquinasParadasVisualizacao(ui::mainWindow());
}

void TRelatorioDeMaquinasParadas::PassarParametros()
{
    // The base class passes its own parameters first; the two of this report are then set on top.
    TRelatorioFrp::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // Read once, so all datasets work with the same day; the workstation's clock is used only when
    // there is no data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    for (db::Dataset *d : tela->DataSets()) {
        // A dataset without this parameter yields null and is passed over.
        if (db::Param *p = d->params().find(QStringLiteral("Data")))
            p->setValue(QDateTime(hoje, QTime(0, 0)));
        if (db::Param *p = d->params().find(QStringLiteral("Dias")))
            p->setValue(edtDiasParados->value());
    }
}

// EAbort is caught first and dropped, so an opening that was called off ends without a message;
// other exceptions go to MostrarExcecaoPadrao.
void AbrirRelatorioDeMaquinasParadas(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        MostrarForm(new TRelatorioDeMaquinasParadas(ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}
