/*
 * Produces the family of freight reports by product, client and state, alone or one inside
 * another, from a single table of descriptions. RelatoriosDeFrete lists the descriptions, and each
 * one drives the statement, the printed layout and the options window. The options window opens
 * the statement without rows for its columns, then creates the view with the chosen kind of date
 * and passes it the period. A description with Grupo gives a report broken into groups with a
 * total for each; without it there is one plain list with a single total.
 */
#include "CTE/frete/relatorios/RelatoriosDeFrete.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <tuple>

namespace frete {

namespace {
// Codigo and Nome here must equal the aliases in ColunasDaChave, because the report's expressions
// and the order by are made from them. The functions below recognise a key by its address, so
// these very objects have to be passed: a copy with the same texts would be taken for the state.
const ChaveDoRelatorio kProduto{"NUMREF", "IDENT", "Produto"};
const ChaveDoRelatorio kCliente{"Cliente", "Nomecad", "Cliente"};
const ChaveDoRelatorio kEstado{"ESTADO", "NOME", "Estado"};

// Name of the dataset inside the report, used both to register Movimento and to write the
// expressions that read it.
const char *const kMovimento = "frpCampos";

// Turns a column name into a report expression: "Frete" becomes [frpCampos."Frete"]. The UTF-8
// reading matters for names such as Preço and Frete Líquido.
QString CampoDoMovimento(const char *nome)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(kMovimento), QString::fromUtf8(nome));
}

// Shows code and name together; for the product it gives [frpCampos."NUMREF"] -
// [frpCampos."IDENT"], which the report fills in row by row.
QString TextoDaChave(const ChaveDoRelatorio &c)
{
    return CampoDoMovimento(c.Codigo) + QStringLiteral(" - ") + CampoDoMovimento(c.Nome);
}

// the key's columns as the statement selects them
QString ColunasDaChave(const ChaveDoRelatorio &c)
{
    // A new key needs a branch here and another in AgrupamentoDaChave; without them it falls into
    // the last return and is selected as the state.
    if (&c == &kProduto)
        return QStringLiteral("i.NUMREF as NUMREF, r.IDENT as IDENT");
    if (&c == &kCliente)
        return QStringLiteral("d.CLIENTE as Cliente, c.NOMECAD as Nomecad");
    return QStringLiteral("c.ESTADO as ESTADO, e.NOME as NOME");
}

// Repeats the expressions of ColunasDaChave without their aliases, as SQL requires each selected
// column that is not an aggregate to be in the group by. A column added to one must be added to
// the other.
QString AgrupamentoDaChave(const ChaveDoRelatorio &c)
{
    if (&c == &kProduto)
        return QStringLiteral("i.NUMREF, r.IDENT");
    if (&c == &kCliente)
        return QStringLiteral("d.CLIENTE, c.NOMECAD");
    return QStringLiteral("c.ESTADO, e.NOME");
}

report::Memo &NegritoDoFrete(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}
}

// The descriptions are static, so they are built once, on the first call, and the pointers in the
// list remain valid afterwards. Building them inside the function also makes sure they do not come
// into being before the keys they refer to.
const std::vector<const TipoDoRelatorioDeFrete *> &RelatoriosDeFrete()
{
    // A null Grupo makes a plain report, and the text for the group's total is then empty. The
    // final true lets the user choose between issue and competence dates, which only this report
    // and the one by state offer.
    static const TipoDoRelatorioDeFrete produto{"FretePorProduto", "Frete por produto", "Frete por produto - Visualização", nullptr, kProduto, "", true};
    static const TipoDoRelatorioDeFrete cliente{"FretePorCliente", "Frete por Cliente", "Frete por Cliente - Visualização", nullptr, kCliente, "", false};
    static const TipoDoRelatorioDeFrete estado{"FretePorEstado", "Frete por Estado", "Frete por Estado - Visualização", nullptr, kEstado, "", true};
    // In the combined reports the first key is the outer group and the second the line within it,
    // so product and client here gives, for each product, one line per client.
    static const TipoDoRelatorioDeFrete produtoECliente{"FretePorProdutoECliente", "Frete por produto e Cliente",
                                                        "Frete por produto e Cliente - Visualização", &kProduto, kCliente, "Total do produto", false};
    static const TipoDoRelatorioDeFrete produtoEEstado{"FretePorProdutoEEstado", "Frete por produto e estado",
                                                       "Frete por produto e estado - Visualização", &kProduto, kEstado, "Total do produto", false};
    static const TipoDoRelatorioDeFrete clienteEProduto{"FretePorClienteEProduto", "Frete por Cliente e produto",
                                                        "Frete por cliente e produto - Visualização", &kCliente, kProduto, "Total do cliente:", false};
    static const TipoDoRelatorioDeFrete estadoEProduto{"FretePorEstadoEProduto", "Frete por estado e produto",
                                                       "Frete por estado e produto - Visualização", &kEstado, kProduto, "Total do estado", false};
    static const std::vector<const TipoDoRelatorioDeFrete *> todos{&produto,        &cliente,         &estado,        &produtoECliente,
                                                                   &produtoEEstado, &clienteEProduto, &estadoEProduto};
    return todos;
}

QString SqlDoRelatorioDeFrete(const TipoDoRelatorioDeFrete &tipo, bool competencia)
{
    QString chaves = ColunasDaChave(tipo.Linha), grupo = AgrupamentoDaChave(tipo.Linha);
    // The group's columns go before the line's in both lists, so the product and client report
    // selects and groups by NUMREF, IDENT, CLIENTE and NOMECAD.
    if (tipo.Grupo) {
        chaves = ColunasDaChave(*tipo.Grupo) + QStringLiteral(", ") + chaves;
        grupo = AgrupamentoDaChave(*tipo.Grupo) + QStringLiteral(", ") + grupo;
    }
    // The informed freight wins over the calculated one, even when it is zero: 80 informed against
    // 100 calculated gives 80, no informed value gives 100, and neither gives 0. The ICMS is
    // shared out on the same basis: 120 of ICMS over items with freights of 300 and 100 gives 120
    // * 300 / 400 = 90 and 30. When the freights add up to 0, the divisor becomes 1 and each share
    // is 0.
    const QString frete = QStringLiteral("coalesce(i.FreteInformado, i.FreteCalculado, 0)");
    // a contracting's ICMS counted once: each item takes its share by freight
    const QString icms = QString::fromUtf8(
        "coalesce(p.ICM, 0) * %1 / (select case when sum(coalesce(x.FreteInformado, x.FreteCalculado, 0)) = 0 then 1 "
        "else sum(coalesce(x.FreteInformado, x.FreteCalculado, 0)) end from DOCRECIT x where x.[ContrataçãoDeTransporte] = p.NUMINT)")
                             .arg(frete);
    // the period's last day whole
    const QString data = competencia ? QStringLiteral("d.DATACOMP") : QStringLiteral("d.DATAEMI");
    // two clients of one name stay apart: a group is its key's number
    const QString ordem = !tipo.Grupo ? QString()
                                      : QStringLiteral("order by %1, %2").arg(QString::fromLatin1(tipo.Grupo->Codigo),
                                                                              QString::fromLatin1(tipo.Linha.Codigo));
    // The inner join with DOCPAG leaves out items not tied to a transport contracting, while the
    // left joins keep those whose product, client or state is not found. The text pieces are put
    // in by a single arg call, which fills every repeated %2 and %3. The order by comes after the
    // mark, outside t, and therefore uses the aliases; a plain report gets none.
    return QString::fromUtf8(
               "select * from (select %1, sum(i.PesoBruto) as Peso, sum(%2) as Frete, sum(%2) / sum(coalesce(i.PesoBruto, 1)) as [Preço], "
               "sum(%3) as ICMS, sum(%2) - sum(%3) as [Frete Líquido] "
               "from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT inner join DOCPAG p on p.NUMINT = i.[ContrataçãoDeTransporte] "
               "left join REF r on r.NUMREF = i.NUMREF left join CADASTRO c on c.NUMCAD = d.CLIENTE left join Estados e on e.Estado = c.ESTADO "
               "where %4 >= :Inicio and %4 < :Fim group by %5) t\n/*where*/\n")
               .arg(chaves, frete, icms, data, grupo)
           + ordem;
}

}

// The kind of date is settled here, since it decides a column name in the statement; the period
// itself arrives later through parameters.
TRelatorioDeFreteVisualizacao::TRelatorioDeFreteVisualizacao(const frete::TipoDoRelatorioDeFrete &tipo, bool competencia, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    using namespace frete;
    setObjectName(QString::fromLatin1(tipo.Nome) + QStringLiteral("Visualizacao"));
    setWindowTitle(QString::fromUtf8(tipo.TituloDaVisualizacao));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setCommandTimeout(0);
    Movimento.setSql(SqlDoRelatorioDeFrete(tipo, competencia));
    // The name is freed first and then given to Movimento, so all the expressions built below read
    // this query.
    Relatorio.removeDataset(QLatin1String(kMovimento));
    Relatorio.addDataset(QLatin1String(kMovimento), Movimento);
    Consultas << &Movimento;

    // the numbers' columns wide enough for their bold titles
    const double largura = 640;
    // The width is made up of 220 for the key and five number columns of 80 that start at 224 and
    // step by 84: 224, 308, 392, 476 and 560, the last ending at 640.
    report::Page &pagina =
        modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8(tipo.Titulo), largura);
    // the period chosen under the title
    modelos::OpcoesNoTitulo(pagina, largura, 46, 26);
    // With a group, the header is 30 high to hold the group's name and, under it, the column
    // titles; a plain report needs only the 16 for the titles.
    report::Band &cabecalho = tipo.Grupo ? pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 70, largura, 30))
                                         : pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, largura, 16));
    double topo = 2;
    if (tipo.Grupo) {
        // Breaks on the code, in step with the statement's order by. If the rows were not ordered
        // by it, the same group would be printed in several pieces.
        cabecalho.setCondition(CampoDoMovimento(tipo.Grupo->Codigo));
        NegritoDoFrete(cabecalho.addMemo(QStringLiteral("CabGrupo"), QRectF(0, 0, largura, 12), TextoDaChave(*tipo.Grupo)));
        // Moves the column titles below the group's name, which takes the first 12 units of the
        // band.
        topo = 16;
    } else {
        // A plain list has this header once for all its rows, so it is repeated to keep titles
        // over the columns on later pages.
        cabecalho.setRepeatOnEveryPage(true);
    }
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 104, largura, 13));
    dados.setDataset(QLatin1String(kMovimento));
    // The same total expressions serve both cases: in a group footer they cover one group, in the
    // report summary the whole list.
    report::Band &rodape = tipo.Grupo ? pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotal"), QRectF(0, 122, largura, 16))
                                      : pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotal"), QRectF(0, 122, largura, 16));
    NegritoDoFrete(cabecalho.addMemo(QStringLiteral("CabChave"), QRectF(0, topo, 220, 12), QString::fromUtf8(tipo.Linha.Titulo)));
    dados.addMemo(QStringLiteral("DetChave"), QRectF(0, 0, 220, 12), TextoDaChave(tipo.Linha));
    // A grouped report names what is being totalled, for instance "Total do produto" followed by
    // the product's code and name; a plain one says just "Total".
    NegritoDoFrete(rodape.addMemo(QStringLiteral("TotChave"), QRectF(0, 2, 220, 12),
                           tipo.Grupo ? QString::fromUtf8(tipo.TotalDoGrupo) + u' ' + TextoDaChave(*tipo.Grupo) : QStringLiteral("Total")));
    const report::DisplayFormat numero = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    double x = 224;
    // Each tuple gives the ending of the memo names, the printed title, the statement's column and
    // the function for the total. The third value must match an alias in SqlDoRelatorioDeFrete,
    // accents included.
    for (const auto &[nome, titulo, campo, funcao] :
         {std::tuple{"Peso", "Peso", "Peso", "SUM"}, std::tuple{"Frete", "Frete", "Frete", "SUM"}, std::tuple{"Preco", "Preço / Peso", "Preço", "AVG"},
          std::tuple{"ICMS", "ICMS", "ICMS", "SUM"}, std::tuple{"Liquido", "Frete Líquido", "Frete Líquido", "SUM"}}) {
        // Title, detail and total share this rectangle and are only shifted down within their own
        // bands, which keeps the three aligned on the right edge.
        const QRectF r(x, 0, 80, 12);
        NegritoDoFrete(cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(nome), r.translated(0, topo), QString::fromUtf8(titulo)))
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(nome), r, CampoDoMovimento(campo));
        d.setDisplayFormat(numero);
        d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        report::Memo &t = NegritoDoFrete(rodape.addMemo(QStringLiteral("Tot") + QLatin1String(nome), r.translated(0, 2),
                                                 QStringLiteral("[%1(%2)]").arg(QLatin1String(funcao), CampoDoMovimento(campo))));
        t.setDisplayFormat(numero);
        t.setAlignment(Qt::AlignRight | Qt::AlignTop);
        // 80 for the column and 4 of space before the next.
        x += 84;
    }
}

TRelatorioDeFrete::TRelatorioDeFrete(const frete::TipoDoRelatorioDeFrete &tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
    setObjectName(QString::fromLatin1(tipo.Nome));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        // Either kind of date would do here, as it changes only the filter and not the columns
        // that Campos is opened for.
        QString sql = frete::SqlDoRelatorioDeFrete(tipo, false);
        // The mark is in lower case as in SqlDoRelatorioDeFrete; replace distinguishes case and
        // would leave another spelling untouched.
        sql.replace(QStringLiteral("/*where*/"), QStringLiteral("where 1=0"));
        Campos.setSql(sql);
        // Placeholder dates, there because the statement has parameters; the condition 1=0 already
        // keeps every row out.
        Campos.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.paramByName(QStringLiteral("Fim")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    auto *caixa = new QGridLayout;
    caixa->addWidget(new QLabel(tipo.PeriodoEscolhido ? QStringLiteral("Periodo") : QString::fromUtf8("Periodo de emissão"), pgnOpcoes), 0, 0);
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    int coluna = 1;
    // Fills the two date members through their addresses and places label and control side by
    // side, taking columns 1 to 4 of the first row.
    for (auto [campo, nome, rotulo] : {std::tuple{&edtDataInicial, "edtDataInicial", "De:"}, std::tuple{&edtDataFinal, "edtDataFinal", "Até:"}}) {
        *campo = new TCampoDeData(pgnOpcoes);
        (*campo)->setObjectName(QString::fromLatin1(nome));
        (*campo)->setDate(hoje);
        auto *l = new QLabel(QString::fromUtf8(rotulo), pgnOpcoes);
        l->setBuddy(*campo);
        caixa->addWidget(l, 0, coluna++);
        caixa->addWidget(*campo, 0, coluna++);
        TCampoDeData *d = *campo;
        // Each date is remembered under its control's name, such as edtDataInicial.Date, and a
        // remembered text that is not a valid ISO date is ignored.
        Memoria.addText(QString::fromLatin1(nome) + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate data = QDate::fromString(v, Qt::ISODate); data.isValid())
                d->setDate(data);
        });
    }
    // In the other reports both radio buttons stay null, which is why CriarTelaDeVisualizacao
    // tests the pointer and DescricaoDasOpcoes looks at PeriodoEscolhido first.
    if (tipo.PeriodoEscolhido) {
        rdbEmissao = new QRadioButton(QString::fromUtf8("Emissão"), pgnOpcoes);
        rdbEmissao->setObjectName(QStringLiteral("rdbEmissao"));
        rdbEmissao->setChecked(true);
        rdbCompetencia = new QRadioButton(QString::fromUtf8("Competência"), pgnOpcoes);
        rdbCompetencia->setObjectName(QStringLiteral("rdbCompetencia"));
        caixa->addWidget(rdbEmissao, 1, 1);
        caixa->addWidget(rdbCompetencia, 1, 2);
        QRadioButton *c = rdbCompetencia, *e = rdbEmissao;
        // The choice is stored as "1" for competence and "0" for issue, and any other text selects
        // issue. Checking one button is enough, because radio buttons with the same parent exclude
        // each other.
        Memoria.addText(QStringLiteral("rdbPeriodo.ItemIndex"), [c] { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                        [c, e](const QString &v) { (v == u"1" ? c : e)->setChecked(true); });
    }
    // By now coluna is 5, the empty column after the last date, which takes the spare width so
    // that the controls stay together on the left.
    caixa->setColumnStretch(coluna, 1);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(caixa, 4, 0, 1, 2);
    Inicializar();
    // A plain report has no order by of its own, so its list of columns stays in view; a grouped
    // one depends on its fixed order to form the groups.
    if (tipo.Grupo) {
        // the groups keep their own order
        clbCampos->hide();
        lblOrdem->hide();
    }
    // Comes after every Memoria.addText above, so that the remembered dates and kind of date take
    // the place of the initial ones.
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioDeFrete::CriarTelaDeVisualizacao()
{
    // A report without the choice of date has no rdbCompetencia and goes by the issue date.
    return new TRelatorioDeFreteVisualizacao(Tipo, rdbCompetencia && rdbCompetencia->isChecked(), ui::mainWindow());
}

void TRelatorioDeFrete::PassarParametros()
{
    // The chosen days become a half-open interval: 5 to 5 May gives Inicio 5 May at 00:00 and Fim
    // 6 May at 00:00, so a single day still covers all its hours.
    TRelatorioFrp::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    for (db::Dataset *d : tela->DataSets()) {
        if (db::Param *p = d->params().find(QStringLiteral("Inicio")))
            p->setValue(edtDataInicial->date().startOfDay());
        // the last day whole
        if (db::Param *p = d->params().find(QStringLiteral("Fim")))
            p->setValue(edtDataFinal->date().addDays(1).startOfDay());
    }
}

QString TRelatorioDeFrete::DescricaoDasOpcoes()
{
    // Uses the days as shown in the controls, without the extra day added for Fim.
    const QString periodo = TextoPeriodo(edtDataInicial->date(), edtDataFinal->date());
    if (!Tipo.PeriodoEscolhido)
        return periodo;
    // The kind of date is put in words before the period, since the same days can give different
    // figures under each one.
    return (rdbCompetencia->isChecked() ? QString::fromUtf8("Data de competência ") : QString::fromUtf8("Data de emissão ")) + periodo;
}

namespace frete {

void AbrirRelatorioDeFrete(const TipoDoRelatorioDeFrete &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    // The constructor already runs a query, so it is inside the try as well: its errors are shown
    // through MostrarExcecaoPadrao, while an EAbort just ends the opening.
    try {
        MostrarForm(new TRelatorioDeFrete(tipo, ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

}
