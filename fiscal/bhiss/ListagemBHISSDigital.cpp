/*
 * Lists the service documents of a branch and period, both rendered and taken, and shows which of
 * them have a ModeloDES30 and so go into the BH ISS Digital. InstrucaoDaListagemBHISSDigital gives
 * one SQL to two datasets: Campos in the options form and Movimento in the preview, whose rows are
 * printed. The options form keeps the dates and the branch, and PassarParametros carries them to
 * the preview. The preview draws its own layout, grouped by Tabela and then by DES, which depends
 * on the order by of that SQL.
 */
#include "fiscal/bhiss/ListagemBHISSDigital.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace fiscal {

namespace {

// The columns left in the user's filter; the constructor removes the others. They are names of the
// outer select, where both halves of the union share them.
const char *const kFiltroDoBHISS[] = {"Tabela", "dataemi", "DatMov", "numint", "coddoc", "numdoc", "serdoc",
                                      "Cadastro", "Nomecad", "historico", "Totitens", "ISS", "Alíquota", "DES"};

// The columns both sides give, after their own.
const char *const kColunasComunsDoBHISS =
    " d.SubSerie, d.[CidadeLocalDaPrestação], d.[EstadoLocalDaPrestação], d.ModeloDES30 as ModeloBHISSDigital,"
    " null as NatOpeBHISSDigital, null as CNAE,"
    " case when nullif(rtrim(d.ModeloDES30), '') is null then 'Não gera ISS Digital' else 'Gera ISS Digital' end as DES";

// The rate of the ISS on the items, one decimal; a document of no value has none.
QString AliquotaDoBHISS(const QString &iss)
{
    // An ISS of 33 on a total of 990 gives 3.3. A null ISS counts as zero, and a null or zero
    // total gives 0 without reaching the division.
    return QStringLiteral("case when coalesce(d.TOTITENS, 0) = 0 then 0 else round(coalesce(%1, 0) * 100 / d.TOTITENS, 1) end").arg(iss);
}

void NegritoDoBHISS(report::Memo &m)
{
    // The memo's font is taken, changed and given back, so its family and size stay as they were.
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
}

}

const QStringList &InstrucaoDaListagemBHISSDigital()
{
    // The ISS of a service taken isn't read from the document itself: it is the sum of the ISS
    // documents tied to it by DespesaPag. The same subquery serves as the value and inside the
    // rate, so the two agree.
    static const QString issRetido = QStringLiteral("(select sum(r.VALOR) from DOCPAG r where r.TIPO = 'ISS' and r.DespesaPag = d.NUMINT)");
    static const QStringList s{
        QStringLiteral("select * from ("),
        QString::fromUtf8("select 'Venda' as Tabela, d.NUMINT as numint, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc,"
                          " d.DATAEMI as dataemi, d.DATSAI as DatMov, d.DATAEMI as DataRef, d.CLIENTE as Cadastro, c.NOMECAD as Nomecad,"
                          " d.HISTORICO as historico, d.TOTITENS as Totitens, d.DESPESAS as ISS, ") +
            AliquotaDoBHISS(QStringLiteral("d.DESPESAS")) +
            QString::fromUtf8(" as [Alíquota], d.[TipoNegócioDES30], d.ExigibilidadeISSQNDES30, d.[RegimeEspecialTributaçãoDES30],"
                              " null as [SituaçãoResponsabilidade], null as [MotivoNãoRetenção], c.[InscriçãoMunicipal],"
                              " d.Preposto, cp.NOMECAD as [Nome Preposto],") +
            QString::fromUtf8(kColunasComunsDoBHISS),
        QStringLiteral(" from DOCREC d left join LOCAL l on l.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.CLIENTE"
                       " left join CADASTRO cp on cp.NUMCAD = d.Preposto"),
        QString::fromUtf8(" where d.TIPO in ('Nota de serviço', 'Venda e Serviço') and l.FILIAL = :Filial"
                          " and DATEDIFF(day, d.DATAEMI, :DataIni) <= 0 and DATEDIFF(day, d.DATAEMI, :DataFim) >= 0"),
        QStringLiteral("union all"),
        QString::fromUtf8("select 'Contratação', d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.DATAEMI, d.DATENT, coalesce(d.DATENT, d.DATAEMI),"
                          " d.FORNECEDOR, c.NOMECAD, d.HISTORICO, d.TOTITENS, ") +
            issRetido + QStringLiteral(", ") + AliquotaDoBHISS(issRetido) +
            QString::fromUtf8(", null, null, null, d.[SituaçãoResponsabilidade], d.[MotivoNãoRetenção], c.[InscriçãoMunicipal],"
                              " d.Tomador, cp.NOMECAD,") +
            QString::fromUtf8(kColunasComunsDoBHISS),
        QStringLiteral(" from DOCPAG d left join LOCAL l on l.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.FORNECEDOR"
                       " left join CADASTRO cp on cp.NUMCAD = d.Tomador"),
        // a service taken without its entry date counts by its issue date
        QString::fromUtf8(" where d.TIPO in ('Nota de serviço', 'RPA', 'Entrada e Serviço') and l.FILIAL = :Filial"
                          " and DATEDIFF(day, coalesce(d.DATENT, d.DATAEMI), :DataIni) <= 0"
                          " and DATEDIFF(day, coalesce(d.DATENT, d.DATAEMI), :DataFim) >= 0"),
        QStringLiteral(") t"),
        QStringLiteral("/*where*/"),
        QStringLiteral("order by Tabela, DES, DataRef, numint"),
    };
    return s;
}

// Gives the preview its dataset and draws the whole listing in code: two nested groups, the detail
// line, a footer with totals for each group and a closing count.
TListagemBHISSDigitalVisualizacao::TListagemBHISSDigitalVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("ListagemBHISSDigitalVisualizacao"), QString())
{
    setWindowTitle(QStringLiteral("Listagem BH ISS Digital - Visualização"));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setCommandTimeout(0);
    Movimento.setSql(InstrucaoDaListagemBHISSDigital());
    Consultas << &Movimento;
    // Movimento takes the place of the dataset registered as frpCampos, so expressions under that
    // name read the same rows as those under "Movimento", the name the layout below uses.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.addDataset(QStringLiteral("Movimento"), Movimento);
    PrepararRelatorio();

    constexpr double kLargura = 1080;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QStringLiteral("Listagem BH ISS Digital"), kLargura);
    // Gives a field as the report writes it: dataemi becomes [Movimento."dataemi"].
    const auto campo = [](const char *c) { return QStringLiteral("[Movimento.\"%1\"]").arg(QString::fromUtf8(c)); };
    const report::DisplayFormat dinheiro = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    // The name identifies the column for posicao and ends the names of its memos; the last field
    // aligns both the heading and the value to the right.
    struct ColunaBH {
        const char *nome, *titulo;
        QString expressao;
        double largura;
        report::DisplayFormat formato;
        bool direita;
    };
    // The columns go from left to right in this order. Their widths add up to 1011, and the 13
    // gaps of 2 between them bring the line to 1037, within the 1080 of the band; a new or wider
    // column has 43 left.
    const std::vector<ColunaBH> colunas{
        {"Emissao", "Emissão", campo("dataemi"), 50, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")), false},
        {"Interno", "Interno", campo("numint"), 40, {}, true},
        {"Documento", "Documento", campo("coddoc") + u' ' + campo("numdoc") + u' ' + campo("serdoc"), 80, {}, false},
        {"Cadastro", "Cadastro", campo("Nomecad"), 150, {}, false},
        {"Preposto", "Preposto / Tomador", campo("Nome Preposto"), 130, {}, false},
        {"CNAE", "CNAE", campo("CNAE"), 50, {}, false},
        {"Valor", "Valor", campo("Totitens"), 70, dinheiro, true},
        {"ISS", "ISS", campo("ISS"), 60, dinheiro, true},
        {"Aliquota", "Alíquota", campo("Alíquota"), 45, dinheiro, true},
        {"Modelo", "Modelo", campo("ModeloBHISSDigital"), 40, {}, false},
        {"Local", "Local", campo("CidadeLocalDaPrestação") + u' ' + campo("EstadoLocalDaPrestação"), 140, {}, false},
        {"Natureza", "Nat.", campo("NatOpeBHISSDigital"), 30, {}, false},
        {"SubSerie", "Sub. S.", campo("SubSerie"), 36, {}, false},
        {"InscricaoMunicipal", "Inscr. Mun.", campo("InscriçãoMunicipal"), 90, {}, false},
    };
    // Adds the widths and gaps of the columns before the one asked for, so headings, values and
    // totals line up without positions written by hand. "Valor" comes after six columns of 500 in
    // all and six gaps, so it starts at 512. An unknown name gives an empty rectangle.
    const auto posicao = [&](const char *nome) {
        double x = 0;
        for (const ColunaBH &c : colunas) {
            if (QLatin1String(c.nome) == QLatin1String(nome))
                return QRectF(x, 0, c.largura, 12);
            x += c.largura + 2;
        }
        return QRectF();
    };

    // The outer group comes first and the DES group inside it, in the same order as the SQL's
    // order by. Rows in another order would open the same group several times.
    report::Band &lado = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTabela"), QRectF(0, 50, kLargura, 16));
    lado.setCondition(campo("Tabela"));
    NegritoDoBHISS(lado.addMemo(QStringLiteral("memTabela"), QRectF(0, 0, 400, 12), campo("Tabela") + QString::fromUtf8(" de serviço")));
    // Tall enough for two lines: the group's text at the top and, from 14 down, the column
    // headings, which are therefore repeated at each DES group.
    report::Band &des = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndDES"), QRectF(0, 70, kLargura, 28));
    des.setCondition(campo("DES"));
    NegritoDoBHISS(des.addMemo(QStringLiteral("memDES"), QRectF(0, 0, 400, 12), campo("DES")));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 102, kLargura, 13));
    dados.setDataset(QStringLiteral("Movimento"));
    // A heading and its value take the same rectangle, the heading moved down by 14, so a change
    // of width reaches both.
    for (const ColunaBH &c : colunas) {
        QRectF r = posicao(c.nome);
        report::Memo &t = des.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), r.translated(0, 14), QString::fromUtf8(c.titulo));
        NegritoDoBHISS(t);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), r, c.expressao);
        d.setDisplayFormat(c.formato);
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
    // Draws the totals of one footer under their own columns. The column "Valor" sums Totitens, so
    // its name can't be used as the field's; the prefix keeps the memos of the two footers from
    // having the same name.
    const auto somas = [&](report::Band &b, const QString &prefixo) {
        for (const char *c : {"Valor", "ISS"}) {
            report::Memo &m = b.addMemo(prefixo + QLatin1String(c), posicao(c),
                                        QStringLiteral("[SUM(%1, bndDados)]").arg(campo(QLatin1String(c) == QLatin1String("ISS") ? "ISS" : "Totitens")));
            m.setDisplayFormat(dinheiro);
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
            NegritoDoBHISS(m);
        }
    };
    // The footers come in the reverse order of the headers, the inner group closing before the
    // outer one. Both name bndDados, the band whose rows they total.
    report::Band &fimDES = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimDES"), QRectF(0, 120, kLargura, 16));
    fimDES.setDataBand(QStringLiteral("bndDados"));
    NegritoDoBHISS(fimDES.addMemo(QStringLiteral("memTotalDES"), QRectF(0, 0, 400, 12), QStringLiteral("Total ") + campo("DES")));
    somas(fimDES, QStringLiteral("TotalDES"));
    report::Band &fimLado = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimTabela"), QRectF(0, 140, kLargura, 18));
    fimLado.setDataBand(QStringLiteral("bndDados"));
    NegritoDoBHISS(fimLado.addMemo(QStringLiteral("memTotalTabela"), QRectF(0, 0, 400, 12),
                                   QStringLiteral("Total de ") + campo("Tabela") + QString::fromUtf8(" de serviço")));
    somas(fimLado, QStringLiteral("TotalTabela"));
    // Counts the detail rows of the whole report, sales and services taken together.
    report::Band &resumo = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 170, kLargura, 14));
    NegritoDoBHISS(resumo.addMemo(QStringLiteral("memTotalDeRegistros"), QRectF(0, 0, 300, 12),
                                  QStringLiteral("Total de registros = [COUNT(bndDados)]")));
}

// Builds the options: the period, the branch and a filter cut down to the listing's own columns.
TListagemBHISSDigital::TListagemBHISSDigital(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemBHISSDigital"));
    setWindowTitle(QStringLiteral("Listagem BH ISS Digital"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setLockType(db::LockType::ReadOnly);
    // The same SQL as the preview's, opened here with no value given to the branch or the dates.
    // The printed rows come from the preview's Movimento, not from this dataset.
    Campos.setSql(InstrucaoDaListagemBHISSDigital());
    Campos.open();

    auto *periodo = new QGroupBox(QString::fromUtf8("Período de emissão"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(periodo);
    edtDataIni = modelos::CampoDeData(periodo, QStringLiteral("edtDataIni"));
    edtDataFim = modelos::CampoDeData(periodo, QStringLiteral("edtDataFim"));
    l->addWidget(new QLabel(QStringLiteral("De:"), periodo), 0, 0);
    l->addWidget(new QLabel(QString::fromUtf8("Até:"), periodo), 0, 1);
    l->addWidget(edtDataIni, 1, 0);
    l->addWidget(edtDataFim, 1, 1);
    auto *filial = new QGroupBox(QStringLiteral("Filial"), pgnOpcoes);
    filial->setObjectName(QStringLiteral("grpFilial"));
    auto *lf = new QGridLayout(filial);
    CamposDeFilial(filial, edtFilial, cbxFilial);
    lf->addWidget(edtFilial, 0, 0);
    lf->addWidget(cbxFilial, 0, 1);
    PreencherFiliais(this, edtFilial, cbxFilial);
    // The two boxes go into rows 4 and 5 of the options page, below what the base form places
    // there; if that page had another kind of layout, they would not be added to it.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(periodo, 4, 0);
        grade->addWidget(filial, 5, 0);
    }
    // Tells MemoriaLocal which fields to keep, so it has to come after the date fields are created
    // and before they are restored.
    modelos::GuardarDatas(MemoriaLocal, {edtDataIni, edtDataFim});
    Inicializar();
    // the groups give the order, and the columns are the layout's own
    if (lblOrdem)
        lblOrdem->hide();
    if (clbCampos)
        clbCampos->hide();
    if (pnlCampos)
        pnlCampos->hide();
    // Keeps a field when its name matches one in kFiltroDoBHISS, whatever the case of the letters,
    // and erases the rest. It works on the list as Inicializar leaves it.
    std::erase_if(CamposDoFiltro, [](const TInfoCampoFiltro &c) {
        for (const char *nome : kFiltroDoBHISS)
            if (c.Nome.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0)
                return false;
        return true;
    });
}

// Needs the two date fields already created, since it sets them without testing the pointers.
void TListagemBHISSDigital::RestaurarMemorias()
{
    TRelatorioFrp3::RestaurarMemorias();
    // The server's date is preferred, so a wrong clock on the workstation doesn't change the
    // period offered.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The current month is set first and the stored dates are restored over it, so the month
    // remains only where nothing was stored. The last day is found by going to the first of the
    // next month and back one day, which gives 28 or 29 in February and also works in December.
    edtDataIni->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFim->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    // Without the numeric suffix, a second window of the listing uses the same memory as the
    // first. GravarMemorias must form the name in the same way, or what it saves would not be
    // found here.
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.restore();
}

void TListagemBHISSDigital::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TListagemBHISSDigital::CriarTelaDeVisualizacao()
{
    return new TListagemBHISSDigitalVisualizacao(ui::mainWindow());
}

// Copies the options into the preview's query, so it has to run before Movimento is opened for
// printing.
void TListagemBHISSDigital::PassarParametros()
{
    // A preview that is missing or of another class has no Movimento to fill, and the method
    // leaves without doing anything.
    auto *tela = qobject_cast<TListagemBHISSDigitalVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->Movimento.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    tela->Movimento.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataIni->date(), QTime(0, 0)));
    // The final date goes in at midnight and still takes in that whole day, because the SQL
    // compares days and not hours.
    tela->Movimento.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDataFim->date(), QTime(0, 0)));
}

QString TListagemBHISSDigital::DescricaoDasOpcoes()
{
    return TextoPeriodo(edtDataIni->date(), edtDataFim->date()) + QStringLiteral(" - Filial: ") + edtFilial->text().trimmed();
}

void AbrirListagemBHISSDigital(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester passes to the form, so the caller no longer holds it after this call.
    MostrarForm(new TListagemBHISSDigital(ui::mainWindow(), std::move(solicitante)));
}

}
