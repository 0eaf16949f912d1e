/*
 * Prints the equipment as a plain table, one line each, with the serial number and model of its
 * motor and its accumulated use and meter reading as of today. The statement from Sql() gives the
 * form its columns, opened without rows, and gives the preview its data. DoMotor() supplies two of
 * the select's columns as subqueries, and Campo() names the columns in the layout. The form
 * creates the preview in CriarTelaDeVisualizacao(), whose constructor binds the query first and
 * then builds the heading and data bands from one table of columns.
 */
#include "fleet/relatorios/ListagemSimplesDeEquipamentos.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

namespace listagem_simples_de_equipamentos {

const char *const kCampo = "frpCampos";

QString Campo(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kCampo), QString::fromUtf8(nome));
}

// A column of the first motor fitted on the equipment (its lowest key).
QString DoMotor(const char *coluna)
{
    // The text refers to e.PREFIXO, so it works only inside a select where e is the equipment
    // table. Taking the lowest key keeps several motors from yielding several values, and makes
    // each call choose the same motor: with keys 7 and 12, both columns come from 7. With no motor
    // the minimum is null, nothing matches and the column is null. The column name goes into the
    // SQL as it is, so pass fixed names only.
    return QStringLiteral("(select s.%1 from SUBCONJSM s where s.ID_SUBCONJ = (select min(s2.ID_SUBCONJ) from SUBCONJSM s2"
                          " where s2.EQUIPAMENTO = e.PREFIXO and s2.COMPARTIMENTO = 'Motor'))")
        .arg(QLatin1String(coluna));
}

}

// The outer select lets a condition at the marker use computed columns such as Acumulado or [Série
// motor] by their aliases. Equipment without a matching vehicle or model is left out, while one
// without a place stays with null place columns. Both dbo functions are evaluated per vehicle with
// the server's current date, so the same filter can give other figures on another day.
QString TListagemSimplesDeEquipamentosVisualizacao::Sql()
{
    using listagem_simples_de_equipamentos::DoMotor;
    return QString::fromUtf8("select * from (select e.PREFIXO as Prefixo, v.[Descrição] as [Descrição], v.MODELO as Modelo, m.CAPACIDADE as Capacidade,"
                             " v.[AnoFabricação] as Ano, v.Chassi as [Série], %1 as [Série motor], %2 as [Modelo Motor],"
                             " v.Local as Local, l.DESCLOC as [Descrição Local], l.FILIAL as Filial,"
                             " dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], getdate()) as Acumulado,"
                             " dbo.ObterMedidorVeiculoNaData(v.[Veículo], getdate()) as [Marcação],"
                             " v.DataDeAquisição as DataDeAquisição, v.Situação as Situação"
                             " from EQUIPSM e inner join [Veículo] v on v.[Veículo] = e.[Veículo]"
                             " inner join MODELOSM m on m.CODIGO = v.MODELO"
                             " left outer join LOCAL l on l.LOCAL = v.Local) t\n/*WHERE*/")
        .arg(DoMotor("SERIE"), DoMotor("MODELO"));
}

TListagemSimplesDeEquipamentosVisualizacao::TListagemSimplesDeEquipamentosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using listagem_simples_de_equipamentos::Campo;
    using listagem_simples_de_equipamentos::kCampo;
    setObjectName(QStringLiteral("ListagemSimplesDeEquipamentosVisualizacao"));
    if (ModuloDados)
        Equipamentos.setConnection(&ModuloDados->Empresa);
    Equipamentos.setLockType(db::LockType::ReadOnly);
    Equipamentos.setCommandTimeout(0);
    Equipamentos.setSql(Sql());
    Relatorio.removeDataset(QLatin1String(kCampo));
    // The fields built by Campo() carry this same name from kCampo, which is why the binding and
    // the layout cannot drift apart.
    Relatorio.addDataset(QLatin1String(kCampo), Equipamentos);
    Consultas << &Equipamentos;

    const double largura = 790;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QStringLiteral("Listagem Simples De Equipamentos"), largura);
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 14));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 88, largura, 13));
    dados.setDataset(QLatin1String(kCampo));
    // One column of the table: nome completes the names of its two memos, titulo is the printed
    // heading and campo the alias in Sql(). The last two may differ, as where Medidor prints
    // Marcação.
    struct Coluna {
        const char *nome, *titulo, *campo;
        double x, largura;
        report::DisplayFormat formato;
        bool direita;
    };
    // Groups the thousands and shows up to two decimals, so 1234.5 prints as 1,234.5 where the
    // comma is the group separator.
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.##"));
    // Each x is the previous x plus its width plus 2, as in 0 + 56 + 2 = 58 and 58 + 120 + 2 =
    // 180. The last column runs from 734 to 790, the full width, so widening one means narrowing
    // another and moving those between them.
    for (const Coluna &c : {Coluna{"Prefixo", "Prefixo", "Prefixo", 0, 56, {}, false}, Coluna{"Descricao", "Descrição", "Descrição", 58, 120, {}, false},
                            Coluna{"Modelo", "Modelo", "Modelo", 180, 50, {}, false}, Coluna{"Capacidade", "Capacidade", "Capacidade", 232, 46, numero, true},
                            Coluna{"Ano", "Ano", "Ano", 280, 28, {}, true}, Coluna{"Serie", "Série", "Série", 310, 70, {}, false},
                            Coluna{"SerieMotor", "Série motor", "Série motor", 382, 66, {}, false},
                            Coluna{"ModeloMotor", "Modelo Motor", "Modelo Motor", 450, 56, {}, false},
                            Coluna{"DescricaoLocal", "Descrição Local", "Descrição Local", 508, 80, {}, false},
                            Coluna{"Local", "Local", "Local", 590, 26, {}, false}, Coluna{"Acumulado", "Acumulado", "Acumulado", 618, 56, numero, true},
                            Coluna{"Medidor", "Medidor", "Marcação", 676, 56, numero, true},
                            Coluna{"Aquisicao", "Aquisição", "DataDeAquisição", 734, 56, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")), false}}) {
        report::Memo &t = cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        QFont f = t.font();
        f.setBold(true);
        t.setFont(f);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), Campo(c.campo));
        d.setDisplayFormat(c.formato);
        // Heading and value are aligned together, so a number column keeps its title over its
        // digits.
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

TListagemSimplesDeEquipamentos::TListagemSimplesDeEquipamentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemSimplesDeEquipamentos"));
    setWindowTitle(QStringLiteral("Listagem Simples De Equipamentos"));
    relatorios_da_frota::CamposDaListagem(Campos, TListagemSimplesDeEquipamentosVisualizacao::Sql());
    // the operator orders this one
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TListagemSimplesDeEquipamentos::CriarTelaDeVisualizacao()
{
    return new TListagemSimplesDeEquipamentosVisualizacao(ui::mainWindow());
}

void AbrirListagemSimplesDeEquipamentos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemSimplesDeEquipamentos(ui::mainWindow(), std::move(solicitante)));
}
