/*
 * Prints a sheet for each equipment: a header of vehicle data, its subassemblies, the pictures of
 * their compartments, the tyre layout drawing and the list of mounted tyres. The filter form takes
 * its fields from the same `Sql()` that the preview runs, then creates the preview on request. The
 * preview's constructor prepares a master query and four details that follow it through
 * `dtsEquipamentos`, registers them under the names the report expressions use, and lays out the
 * bands. Unit words, drawing and tyre title are not in the statement; they are calculated per
 * vehicle. Two report hooks handle the cases of no picture and of an odd one.
 */
#include "fleet/relatorios/subconjuntos/RelatorioDeEquipamentos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/equipamento/ConfiguracaoDePneus.h"
#include "fleet/pneus/relatorios/PneusDoVeiculo.h"
#include "fleet/relatorios/CamposDaListagem.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QListWidget>
#include <QBuffer>
#include <QPixmap>

// Compares a trimmed, upper-case copy, so " k " gives "Km". Only the single letters H, K and D are
// translated: "KM" matches none of them and comes back as it was.
QString UnidadeDoMedidorPorExtenso(const QString &unidade)
{
    const QString u = unidade.trimmed().toUpper();
    if (u == u"H")
        return QStringLiteral("Horas");
    if (u == u"K")
        return QStringLiteral("Km");
    if (u == u"D")
        return QStringLiteral("Dias");
    // The fallback is the argument itself, not the normalised copy, so an unknown unit keeps its
    // case and spaces and an empty one stays empty.
    return unidade;
}

// One row per tyre whose vehicle is `:Veículo`. The axle words come from a CASE expression put
// together here, because eight of its branches differ only by their number.
QString TRelatorioDeEquipamentosVisualizacao::SqlDosPneus()
{
    // the axle's words by the position's first two characters; the spares after the others
    QString eixo = QStringLiteral("case substring(p.[Posição], 1, 2)");
    // `arg` replaces both `%1` marks, so i = 3 adds `when 'L3' then '3º Eixo L'`; a position
    // beginning with L3 therefore prints "3º Eixo L".
    for (int i = 1; i <= 8; ++i)
        eixo += QString::fromUtf8(" when 'L%1' then '%1º Eixo L'").arg(i);
    // A prefix outside the list yields an empty text rather than null.
    eixo += QString::fromUtf8(" when 'DD' then 'Direção' when 'DE' then 'Direção' when 'D2' then 'Direção' when 'TD' then 'Tração'"
                              " when 'TE' then 'Tração' when 'TK' then 'Truck' when 'ST' then 'Estepe' else '' end");
    // The tyre's own brand and model win over those of its reference row, and the unit falls back
    // to the vehicle's, then to empty, before its first letter is taken. REF and PneuHis are left
    // joined so a tyre without either still prints. The first sort key is 1 for ST and 0
    // otherwise; by position alone ST would come before TD, TE and TK.
    return QString::fromUtf8("select ") + eixo
           + QString::fromUtf8(
               " as Eixo, p.[Posição] as [Posição], p.[Código] as Pneu, coalesce(p.Marca, r.MARCA) as Marca, r.[Dimensão] as [Dimensão],"
               " coalesce(p.Modelo, r.Modelo) as Modelo, r.[Construção] as [Construção], p.Acumulado as Acumulado,"
               " substring(coalesce(p.AcumuladoUnid, v.UnidadeMedidor, ''), 1, 1) as Unidade, p.[Situação] as [Situação], h.[Data] as [Data. Ent.]"
               " from PNEU p inner join [Veículo] v on v.[Veículo] = p.[Veículo] left outer join REF r on r.NUMREF = p.NUMREF"
               " left outer join PneuHis h on h.ID_PneuHis = dbo.ObterUltPneuHis(p.ID_Pneu)"
               " where p.[Veículo] = :Veículo"
               " order by case when substring(p.[Posição], 1, 2) = 'ST' then 1 else 0 end, p.[Posição]");
}

// Puts two pictures in each row: the pictures are numbered, and each odd one is joined to its
// successor. With three pictures the rows are (1, 2) and (3, null), the left join keeping the last
// one. A subassembly whose compartment has no picture gets no number, so it leaves no gap in the
// pairs.
QString TRelatorioDeEquipamentosVisualizacao::SqlDasImagens()
{
    // This text serves as both sides of the join, and the two must number the pictures alike or
    // the pairs would be wrong. CODIGO is in the ordering to separate subassemblies that share a
    // compartment.
    const QString numeradas = QStringLiteral(
        "(select s.CODIGO as [Código], c.IMAGEM as Imagem, row_number() over (order by s.COMPARTIMENTO, s.CODIGO) as N"
        " from SUBCONJSM s inner join COMPARTSM c on c.CODIGO = s.COMPARTIMENTO where s.EQUIPAMENTO = :Prefixo and c.IMAGEM is not null)");
    return QString::fromUtf8("select a.[Código] as [Código 1], a.Imagem as [Imagem 1], b.[Código] as [Código 2], b.Imagem as [Imagem 2] from ")
           + numeradas + QStringLiteral(" a left outer join ") + numeradas
           + QStringLiteral(" b on b.N = a.N + 1 where a.N % 2 = 1 order by a.N");
}

QString TRelatorioDeEquipamentosVisualizacao::Sql()
{
    // An equipment needs a matching vehicle to be listed; model, group, people, place, cost centre
    // and set are left joined, so a missing one only leaves its columns null. `[Configuração]` is
    // turned from null into 0, the value for which the calculated fields skip the tyre lookup.
    return QString::fromUtf8(
        "select * from (select Eq.PREFIXO as Prefixo, v.[Veículo] as [Veículo], v.[Situação] as [Situação], Eq.grupo as Grupo,"
        " g.DESCRICAO as [Descrição grupo], m.Fabricante as Fabricante, f.NOMECAD as [Nome fabricante], f.IDENT as [Fantasia fabricante], m.CAPACIDADE as Capacidade,"
        " Eq.AcRef as AcRef, dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], null) as Acumulado, Eq.Ambiente as Ambiente,"
        " v.[AnoFabricação] as [AnoFabricação], v.AnoModelo as AnoModelo, v.CentroDeCusto as CentroDeCusto, c.A09_Descst as [Descrição centro de custo],"
        " v.Chassi as Chassi, v.CidadePlaca as CidadePlaca, v.UFPlaca as UFPlaca, Eq.Complemento as Complemento,"
        " coalesce(v.[Configuração], 0) as [Configuração], Eq.CONJUNTO as Conjunto, cj.PREFIXO as [Prefixo Conjunto],"
        " v.ConsumoLimiteInferior as ConsumoLimiteInferior, v.ConsumoLimiteSuperior as ConsumoLimiteSuperior, v.Cor as Cor,"
        " v.DataDeAquisição as DataDeAquisição, v.[Descrição] as [Descrição], v.Local as Local, l.DESCLOC as [Descrição local],"
        " l.FILIAL as Filial, v.Marca as Marca,"
        " dbo.ObterMedidorVeiculo(v.[Veículo], dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], null)) as Medidor,"
        " v.MODELO as Modelo, m.DESCRICAO as [Descrição modelo], v.Placa as Placa, v.[Proprietário] as [Proprietário],"
        " p.NOMECAD as [Nome Proprietário], v.Renavam as Renavam, v.[ReservatórioCombustível] as [ReservatórioCombustível],"
        // the chassis, or the set's serial without one
        " coalesce(v.Chassi, cj.SERIEEQ) as SERIEEQ, v.Tipo as Tipo, v.UnidadeMedidor as UnidadeMedidor"
        " from EQUIPSM Eq inner join [Veículo] v on v.[Veículo] = Eq.[Veículo]"
        " left outer join MODELOSM m on m.CODIGO = v.MODELO"
        " left outer join GRUPOEQSM g on g.CODIGO = Eq.grupo"
        " left outer join CADASTRO f on f.NUMCAD = m.Fabricante"
        " left outer join CADASTRO p on p.NUMCAD = v.[Proprietário]"
        " left outer join LOCAL l on l.LOCAL = v.Local"
        " left outer join lcba9 c on c.ContaCC = v.CentroDeCusto"
        " left outer join EQUIPSM cj on cj.PREFIXO = Eq.CONJUNTO) t\n/*WHERE*/\norder by Prefixo");
}

// Builds the whole report in code: queries first, then dataset names, then bands. The bands refer
// to datasets by name and the hooks at the end of the pictures section read `qryImagens` directly.
TRelatorioDeEquipamentosVisualizacao::TRelatorioDeEquipamentosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioDeEquipamentosVisualizacao"));
    intervencoes::PrepararConsulta(qryEquipamentos, Sql());
    // the unit in words and the drawing of the axle layout, none without one
    qryEquipamentos.addField(QStringLiteral("Unidade"), db::FieldType::String, 20).setKind(db::FieldKind::Calculated);
    // Holds the PNG bytes of the layout drawing, which the picture in the tyre band reads by this
    // name.
    qryEquipamentos.addField(QStringLiteral("Desenho"), db::FieldType::Blob, 0).setKind(db::FieldKind::Calculated);
    // A field rather than fixed text, so that the heading can vanish together with the drawing.
    qryEquipamentos.addField(QString::fromUtf8("Título dos pneus"), db::FieldType::String, 40).setKind(db::FieldKind::Calculated);
    // Works only through `q`, the dataset being calculated, and captures nothing. For a vehicle
    // with an axle layout it opens a further query on PNEU, so the cost grows with the number of
    // vehicles listed.
    qryEquipamentos.onCalcFields.set([](db::Dataset &q) {
        q.fieldByName(QStringLiteral("Unidade")).setValue(UnidadeDoMedidorPorExtenso(q.fieldByName(QStringLiteral("UnidadeMedidor")).asString()));
        // each position shows the code of the tyre mounted there, else its own
        const int configuracao = q.fieldByName(QString::fromUtf8("Configuração")).asInteger();
        // Maps position to tyre code. It stays empty without a layout or a connection, and is
        // handed to the drawing routine all the same.
        QMap<QString, QString> pneus;
        if (configuracao > 0 && q.connection()) {
            db::Dataset d;
            d.setConnection(q.connection());
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QString::fromUtf8("select [Posição], [Código] from PNEU where [Veículo] = :Veículo and [Posição] is not null"));
            // The parameter is looked up by its exact accented name and dereferenced at once, so
            // the name here and the one in the statement must change together.
            d.params().find(QString::fromUtf8("Veículo"))->setValue(q.fieldByName(QString::fromUtf8("Veículo")).value());
            d.open();
            // Positions are trimmed and upper-cased to form the key, so "de " becomes "DE". If two
            // tyres have the same position the one read last stays, and the statement sets no
            // order between them.
            for (; !d.eof(); d.next())
                pneus.insert(d.field(0).asString().trimmed().toUpper(), d.field(1).asString().trimmed());
        }
        const QByteArray png = pneus_do_veiculo::DesenhoComOsPneus(configuracao, pneus);
        q.fieldByName(QStringLiteral("Desenho")).setValue(png);
        // An empty drawing gives an empty title, so no heading stands over a blank space.
        q.fieldByName(QString::fromUtf8("Título dos pneus")).setValue(png.isEmpty() ? QString() : QString::fromUtf8("Relação de Pneus do Veículo"));
    });
    // `:Prefixo` has the name of a master column, and the master source set below supplies its
    // value for the current equipment. The other details rely on the same match of names, with
    // `:Veículo` or `:Prefixo`.
    intervencoes::PrepararConsulta(qrySubconjuntos, QString::fromUtf8(
                                  "select s.CODIGO as [Código], s.COMPARTIMENTO as Compartimento, c.DESCRICAO as [Descrição compartimento], c.IMAGEM as Imagem,"
                                  " s.MODELO as Modelo, ms.DESCRICAO as [Descrição modelo], s.LocalDeEstoque as LocalDeEstoque, s.[Situação] as [Situação],"
                                  " s.SERIE as [Série], s.MARCACUM as Acumulado"
                                  " from SUBCONJSM s left outer join COMPARTSM c on c.CODIGO = s.COMPARTIMENTO"
                                  " left outer join MODELOSUBCONJSM ms on ms.CODIGO = s.MODELO"
                                  " where s.EQUIPAMENTO = :Prefixo order by s.COMPARTIMENTO, s.CODIGO"));
    qrySubconjuntos.setMasterSource(&dtsEquipamentos);
    // one row for a vehicle with an axle layout, so the tyre section prints only then
    intervencoes::PrepararConsulta(qryVeiculoPneu, QString::fromUtf8("select v.[Veículo] as [Veículo], v.[Configuração] as [Configuração] from [Veículo] v"
                                               " where v.[Veículo] = :Veículo and v.[Configuração] > 0"));
    qryVeiculoPneu.setMasterSource(&dtsEquipamentos);
    intervencoes::PrepararConsulta(qryPneu, SqlDosPneus());
    qryPneu.setMasterSource(&dtsEquipamentos);
    intervencoes::PrepararConsulta(qryImagens, SqlDasImagens());
    qryImagens.setMasterSource(&dtsEquipamentos);
    // The name is released first and then given to `qryEquipamentos`, so every expression written
    // with `frpCampos` reads the vehicles of this report.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryEquipamentos);
    // These names are repeated as plain text in the `setDataset` calls and in the memo and picture
    // expressions below; a change here must be made there too.
    Relatorio.addDataset(QStringLiteral("Subconjuntos"), qrySubconjuntos);
    Relatorio.addDataset(QStringLiteral("VeiculoPneu"), qryVeiculoPneu);
    Relatorio.addDataset(QStringLiteral("Pneus"), qryPneu);
    Relatorio.addDataset(QStringLiteral("Imagens"), qryImagens);
    // The master is listed ahead of the four details that take their parameter from it.
    Consultas << &qryEquipamentos << &qrySubconjuntos << &qryVeiculoPneu << &qryPneu << &qryImagens;

    // Width available to the bands. The column widths further down are chosen to fit in it: 538
    // for the subassemblies and 531 for the tyres, gaps included.
    const double largura = 540;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Relatório de Equipamentos"), largura);
    report::Band &equipamento = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndEquipamento"), QRectF(0, 50, largura, 132));
    equipamento.setDataset(QStringLiteral("frpCampos"));
    // Each equipment begins on a new page, with its own details following it.
    equipamento.setStartNewPage(true);
    // A label and its value in the header band. `nome` is the suffix of both object names, `x` and
    // `y` are relative to the band, and `largura` covers the label and the value together.
    struct Par {
        const char *nome, *rotulo;
        QString texto;
        double x, y, largura;
    };
    const QString numero = QStringLiteral("#,##0.00");
    // Two rows are labelled "Modelo:", the vehicle's model and its model year, so `nome` has to
    // tell them apart. The lowest row starts at 112 and is 12 high, ending at 124 within the
    // band's 132.
    for (const Par &p : {Par{"Prefixo", "Equipamento:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Prefixo") + QStringLiteral(" - ") + relatorios_da_frota::CampoDoRelatorio("frpCampos", "Descrição"), 0, 0, 300},
                         Par{"Situacao", "Situação:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Situação"), 380, 0, 100},
                         Par{"Grupo", "Grupo:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Grupo") + QStringLiteral(" - ") + relatorios_da_frota::CampoDoRelatorio("frpCampos", "Descrição grupo"), 0, 14, 300},
                         Par{"Modelo", "Modelo:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Modelo") + QStringLiteral(" - ") + relatorios_da_frota::CampoDoRelatorio("frpCampos", "Descrição modelo"), 0, 28, 300},
                         // the manufacturer's trade name, or else its name
                         Par{"Fabricante", "Fabricante:",
                             QStringLiteral("[IIF(TRIM(%1) <> '', %1, %2)]")
                                 .arg(relatorios_da_frota::CampoDoRelatorio("frpCampos", "Fantasia fabricante"),
                                      relatorios_da_frota::CampoDoRelatorio("frpCampos", "Nome fabricante")),
                             0, 42, 300},
                         Par{"Fabricacao", "Fabricação:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "AnoFabricação"), 380, 14, 100},
                         Par{"AnoModelo", "Modelo:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "AnoModelo"), 380, 28, 100},
                         Par{"Aquisicao", "Aquisição:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "DataDeAquisição"), 380, 42, 100},
                         Par{"Serie", "Série:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "SERIEEQ"), 0, 56, 300},
                         Par{"Unidade", "Unid. medidor:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Unidade"), 380, 56, 100},
                         Par{"Local", "Local:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Local") + QStringLiteral(" - ") + relatorios_da_frota::CampoDoRelatorio("frpCampos", "Descrição local"), 0, 70, 300},
                         Par{"Medidor", "Medidor:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Medidor"), 380, 70, 100},
                         Par{"Acumulado", "Acumulado:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Acumulado"), 380, 84, 100},
                         Par{"Capacidade", "Capacidade:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Capacidade"), 380, 98, 100},
                         Par{"Ambiente", "Ambiente de trabalho:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Ambiente"), 0, 84, 300},
                         Par{"Complemento", "Complemento:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Complemento"), 0, 98, 300},
                         Par{"Conjunto", "Conjunto:", relatorios_da_frota::CampoDoRelatorio("frpCampos", "Prefixo Conjunto"), 0, 112, 300}}) {
        // The left column has longer labels. There a row of width 300 gives 100 to the label and
        // 200 to the value, which starts at 102.
        const double rotulo = p.x == 0 ? 100 : 70;
        relatorios_da_frota::RotuloEmNegrito(equipamento, QStringLiteral("Rot") + QLatin1String(p.nome), p.x, p.y, rotulo, p.rotulo);
        report::Memo &m = equipamento.addMemo(QStringLiteral("Det") + QLatin1String(p.nome), QRectF(p.x + rotulo + 2, p.y, p.largura - rotulo, 12), p.texto);
        // The format is chosen by `nome`, not by the label, so renaming one of these rows in the
        // list above would lose its number or date format.
        if (QLatin1String(p.nome) == u"Medidor" || QLatin1String(p.nome) == u"Acumulado" || QLatin1String(p.nome) == u"Capacidade")
            m.setDisplayFormat(report::DisplayFormat::number(numero));
        if (QLatin1String(p.nome) == u"Aquisicao")
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
    }
    report::Band &cabSub = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabSubconjuntos"), QRectF(0, 186, largura, 30));
    relatorios_da_frota::RotuloEmNegrito(cabSub, QStringLiteral("RotSubconjuntos"), 0, 0, 300, "Subconjuntos do equipamento");
    report::Band &sub = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndSubconjunto"), QRectF(0, 220, largura, 14));
    sub.setDataset(QStringLiteral("Subconjuntos"));
    // a machine without subassemblies still closes with its tyre section
    sub.setPrintIfEmpty(true);
    // Running left edge, shared by the heading and the value of each column so that they stay
    // aligned. The five columns start at 0, 82, 224, 346 and 458.
    double x = 0;
    // Each entry holds the object name's suffix, the heading, the dataset column and the width.
    // The suffix is kept without accents, apart from the column name that needs them.
    for (const auto &[nome, titulo, campo, largo] : {std::tuple{"Codigo", "Código", "Código", 80.0}, std::tuple{"Compartimento", "Compartimento", "Descrição compartimento", 140.0},
                                                     std::tuple{"Modelo", "Modelo", "Descrição modelo", 120.0}, std::tuple{"Serie", "Série", "Série", 110.0},
                                                     std::tuple{"Acumulado", "Acumulado", "Acumulado", 80.0}}) {
        relatorios_da_frota::RotuloEmNegrito(cabSub, QStringLiteral("CabSub") + QLatin1String(nome), x, 16, largo, titulo);
        report::Memo &m = sub.addMemo(QStringLiteral("DetSub") + QLatin1String(nome), QRectF(x, 0, largo, 12), relatorios_da_frota::CampoDoRelatorio("Subconjuntos", campo));
        if (QLatin1String(nome) == u"Acumulado") {
            m.setDisplayFormat(report::DisplayFormat::number(numero));
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        x += largo + 2;
    }
    // under the subassemblies the pictures of their compartments, two side by side; the band
    // stands also without one, so the tyre section after it always closes the page
    report::Band &imagens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndImagens"), QRectF(0, 236, largura, 150));
    // One record of this dataset fills both halves of the band, as the statement already pairs the
    // pictures.
    imagens.setDataset(QStringLiteral("Imagens"));
    imagens.setPrintIfEmpty(true);
    for (int i = 1; i <= 2; ++i) {
        // The halves start at 0 and 270, and each is 260 wide, leaving 10 between the pictures.
        const double xi = (i - 1) * (largura / 2);
        // Created with no text because the caption is an expression depending on `i`, set right
        // after.
        relatorios_da_frota::RotuloEmNegrito(imagens, QStringLiteral("RotImagem%1").arg(i), xi, 2, largura / 2 - 10, "")
            .setText(QStringLiteral("Imagem de ") + relatorios_da_frota::CampoDoRelatorio("Imagens", i == 1 ? "Código 1" : "Código 2"));
        report::Picture &p = imagens.addPicture(QStringLiteral("picImagem%1").arg(i), QRectF(xi, 16, largura / 2 - 10, 130));
        // Gives `Imagens."Imagem 1"` and `Imagens."Imagem 2"`, the aliases of the paired
        // statement.
        p.setExpression(QStringLiteral("Imagens.\"Imagem %1\"").arg(i));
    }
    // `setPrintIfEmpty` keeps the pictures band in the run for an equipment without pictures, and
    // this hook then stops the band itself from being printed. Combining with the incoming value
    // means a band already refused is not switched on again; the other bands pass unchanged.
    Relatorio.hooks().beforeBand = [this](report::Run &, report::Band &banda, bool &imprimir) {
        if (banda.name() == u"bndImagens")
            imprimir = imprimir && qryImagens.isActive() && !qryImagens.isEmpty();
    };
    // In the last row of an odd count the left join leaves `Código 2` null, and the caption would
    // otherwise print "Imagem de " with nothing after it. The query's state is tested first so
    // that the field is read only when there is a record.
    Relatorio.hooks().memoValue = [this](report::Run &, report::Memo &memo, QString &texto) {
        // an odd picture stands alone
        if (memo.name() == u"RotImagem2" && qryImagens.isActive() && !qryImagens.isEmpty()
            && qryImagens.fieldByName(QStringLiteral("Código 2")).asString().trimmed().isEmpty())
            texto.clear();
    };
    // after the subassemblies, for a vehicle with an axle layout: the layout's drawing
    report::Band &pneus = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndPneus"), QRectF(0, 390, largura, 230));
    // The heading comes from the calculated field, so it is blank whenever the drawing is.
    relatorios_da_frota::RotuloEmNegrito(pneus, QStringLiteral("RotPneus"), 0, 0, 300, "").setText(relatorios_da_frota::CampoDoRelatorio("frpCampos", "Título dos pneus"));
    // Centred in the band: 45 on each side of a 450 wide drawing makes the 540.
    report::Picture &desenho = pneus.addPicture(QStringLiteral("picConfiguracao"), QRectF(45, 20, 450, 200));
    desenho.setExpression(QStringLiteral("frpCampos.\"Desenho\""));
    // then the vehicle's tyres, spares last
    report::Band &cabPneus = pagina.addBand(report::BandType::DetailHeader, QStringLiteral("bndCabPneus"), QRectF(0, 630, largura, 16));
    report::Band &pneu = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndPneu"), QRectF(0, 650, largura, 14));
    // Follows the order of `SqlDosPneus()`, which is what puts the spares at the end.
    pneu.setDataset(QStringLiteral("Pneus"));
    // The tyre table starts again from the left edge; without the reset its columns would begin
    // after those of the subassemblies.
    x = 0;
    // Here the third item is a finished expression, not a column name as in the subassemblies'
    // table, because the accumulated value prints together with its unit letter in one memo.
    for (const auto &[nome, titulo, texto, largo] :
         {std::tuple{"Eixo", "Eixo", relatorios_da_frota::CampoDoRelatorio("Pneus", "Eixo"), 58.0},
          std::tuple{"Posicao", "Posição", relatorios_da_frota::CampoDoRelatorio("Pneus", "Posição"), 40.0},
          std::tuple{"Pneu", "Pneu", relatorios_da_frota::CampoDoRelatorio("Pneus", "Pneu"), 44.0},
          std::tuple{"Marca", "Marca", relatorios_da_frota::CampoDoRelatorio("Pneus", "Marca"), 56.0},
          std::tuple{"Dimensao", "Dimensão", relatorios_da_frota::CampoDoRelatorio("Pneus", "Dimensão"), 54.0},
          std::tuple{"Modelo", "Modelo", relatorios_da_frota::CampoDoRelatorio("Pneus", "Modelo"), 54.0},
          std::tuple{"Construcao", "Construção", relatorios_da_frota::CampoDoRelatorio("Pneus", "Construção"), 54.0},
          std::tuple{"Acumulado", "Acumulado",
                     relatorios_da_frota::CampoDoRelatorio("Pneus", "Acumulado") + u' ' + relatorios_da_frota::CampoDoRelatorio("Pneus", "Unidade"), 60.0},
          std::tuple{"Situacao", "Situação", relatorios_da_frota::CampoDoRelatorio("Pneus", "Situação"), 50.0},
          std::tuple{"DataEnt", "Data. Ent.", relatorios_da_frota::CampoDoRelatorio("Pneus", "Data. Ent."), 52.0}}) {
        relatorios_da_frota::RotuloEmNegrito(cabPneus, QStringLiteral("CabPneu") + QLatin1String(nome), x, 2, largo, titulo);
        report::Memo &m = pneu.addMemo(QStringLiteral("DetPneu") + QLatin1String(nome), QRectF(x, 0, largo, 12), texto);
        if (QLatin1String(nome) == u"DataEnt")
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
        // The gap is 1 instead of 2, as ten columns have to share the width.
        x += largo + 1;
    }
}

// The filter form. `Campos` is filled from the preview's own statement before `Inicializar()`
// runs, so the fields offered for filtering are those the outer select can test.
TRelatorioDeEquipamentos::TRelatorioDeEquipamentos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDeEquipamentos"));
    setWindowTitle(QString::fromUtf8("Relatório de Equipamentos"));
    relatorios_da_frota::CamposDaListagem(Campos, TRelatorioDeEquipamentosVisualizacao::Sql());
    Inicializar();
    // The memos of the report are fixed and the statement ends in `order by Prefixo`, so there are
    // no columns and no order for the operator to choose. Hiding comes after `Inicializar()`, once
    // the form is set up.
    clbCampos->hide();
    lblOrdem->hide();
}

// The main window, not this form, is given as the preview's owner, so the preview does not depend
// on the form staying open.
TVisualizacaoDeRelatorio *TRelatorioDeEquipamentos::CriarTelaDeVisualizacao()
{
    return new TRelatorioDeEquipamentosVisualizacao(ui::mainWindow());
}

// Takes over the requester and moves it into the form. `EAbort` is caught first and ends the
// opening without a message; other standard exceptions are shown to the operator and do not reach
// the caller.
void AbrirRelatorioDeEquipamentos(std::unique_ptr<TSolicitante> solicitante)
{
    try {
        MostrarForm(new TRelatorioDeEquipamentos(ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}
