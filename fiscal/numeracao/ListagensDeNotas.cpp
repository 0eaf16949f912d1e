/*
 * Builds two printed listings, the disabled NF-e numbers and the issued notes, each as an options
 * window paired with a preview window. A pair shares one SQL statement: the options window opens
 * it in Campos, and the preview holds it in a dataset of its own, whose column aliases the
 * report's expressions name. For the issued notes the statement joins documents of DOCREC and
 * DOCPAG, and the chosen period goes from the date fields through PassarParametros into the
 * preview's parameters. That preview draws its bands from one table of columns, so titles, values
 * and totals line up.
 */
#include "fiscal/numeracao/ListagensDeNotas.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace fiscal {

namespace {

// The fields the issued notes' filter offers.
const char *const kFiltroDasNotas[] = {"coddoc", "numdoc", "tipo", "NUMCAD", "Veículo", "Pedido", "numref",
                                       "tipref", "sitpgto", "CFOP", "filial", "Contratante"};

// One side of the issued notes: a line per item, the document alone when it has none.
// `aliquota0`: the first part reads a missing aliquot, ICMS or IPI as 0.
QString ParteDasNotas(const char *tabela, const char *itens, const char *parte, const char *icmsDoItem, const char *contratante,
                      bool zeros)
{
    // Only the missing aliquot, and the ICMS and IPI of a document without items, depend on
    // `zeros`; when it is false they stay null. The amounts of an item are read with coalesce in
    // either case.
    const auto z = [zeros](const QString &e) { return zeros ? QStringLiteral("coalesce(%1, 0)").arg(e) : e; };
    const QString t = QString::fromLatin1(tabela), it = QString::fromLatin1(itens);
    // Item values are per unit and multiplied here. With QTDE 3, VALOR 10, IPI 1 and unit ICMS
    // 1.8, on a document whose BASEIPI is above 0: Total 30, ICMS 5.4, Alíquota IPI 1 / 10 * 100 =
    // 10, IPI 3 and Líquido 30 + 3 - 5.4 = 27.6. i.NUMINT is null when the left join found no
    // item, and the document's own values then stand in. The text stops after the joins, so that
    // the caller can add a join of its own before its where.
    return QStringLiteral(
               "select d.DATAEMI as dataemi, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.TIPO as tipo, d.NUMINT as numint,"
               " d.%3 as NUMCAD, c.NOMECAD as nomecad, d.PLACA as [Veículo], i.PEDIDO as Pedido, i.NUMREF as numref,"
               " p.TIPREF as tipref, d.SITPGTO as sitpgto, p.IDENT as ident, i.QTDE as qtde,"
               " case when i.NUMINT is null then d.VALORLCTO else i.VALOR end as Valor,"
               " case when i.NUMINT is null then d.VALORLCTO else coalesce(i.QTDE, 0) * coalesce(i.VALOR, 0) end as Total,"
               " %5 as [Alíquota ICMS],"
               " case when i.NUMINT is null then %6 else coalesce(i.%4, 0) * coalesce(i.QTDE, 0) end as ICMS,"
               // an item of no value has no IPI aliquot: 0, not a division by zero
               " case when coalesce(d.BASEIPI, 0) > 0 then"
               "  case when i.NUMINT is null then coalesce(d.IPI, 0) / d.BASEIPI * 100"
               "   when coalesce(i.VALOR, 0) <> 0 then coalesce(i.IPI, 0) / i.VALOR * 100 else 0 end"
               " else 0 end as [Alíquota IPI],"
               " case when i.NUMINT is null then %7 else coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) end as IPI,"
               " case when coalesce(i.QTDE, 0) = 0 then d.VALORLCTO"
               "  else i.QTDE * coalesce(i.VALOR, 0) + coalesce(i.IPI, 0) * i.QTDE - coalesce(i.%4, 0) * i.QTDE end as [Líquido],"
               " case when d.SITPGTO = 'C' then 'Cancelada' else 'Ativa' end as [Situação],"
               " coalesce(nullif(i.CODFIS, ''), nullif(d.CODFIS, '')) as CFOP, l.FILIAL as filial, d.VALORLCTO as valorlcto,"
               " %8 as Contratante"
               " from %1 d"
               " left join LOCAL l on l.LOCAL = d.LOCAL"
               " left join %2 i on i.NUMINT = d.NUMINT"
               " left join REF p on p.NUMREF = i.NUMREF"
               " left join CADASTRO c on c.NUMCAD = d.%3")
        .arg(t, it, QString::fromLatin1(parte), QString::fromLatin1(icmsDoItem),
             z(QStringLiteral("coalesce(i.ALIQICMS, d.ALIQICMS)")), z(QStringLiteral("d.ICM")), z(QStringLiteral("d.IPI")),
             QString::fromLatin1(contratante));
}

}

const QStringList &InstrucaoDosNumerosInutilizados()
{
    // The inner select is wrapped as t because a where clause cannot use aliases given at its own
    // level; from outside, a condition can name [Número] or Protocolo directly. Left as it is, the
    // last line is a plain SQL comment and the statement still runs.
    static const QStringList s{
        QStringLiteral("select * from (select d.NUMDOC as [Número], coalesce(d.SERDOC, '0') as [Série], d.DATAEMI as [Emissão],"),
        // the disabling protocol is kept in the history
        QStringLiteral(" d.HISTORICO as Protocolo from DOCREC d where d.TIPO = 'NFE inutilizada') t"),
        QStringLiteral("/*where*/"),
    };
    return s;
}

// Both halves come from ParteDasNotas because union all matches columns by position and takes
// their names from the first half. A column added there must therefore exist for DOCREC with
// DOCRECIT and for DOCPAG with DOCPAGIT; names that differ between them, such as ICM and ICMS, are
// passed as arguments.
const QStringList &InstrucaoDasNotasEmitidas()
{
    // DATEDIFF(day, ...) counts calendar days, so the hour has no effect: a note issued on 31/03
    // at 18:00 gives 0 against a Datafim of 31/03 00:00 and is kept. The item's CODFIS wins over
    // the document's, an empty one counts as missing, and a row with neither is dropped unless it
    // is a 'NFE inutilizada' of the first half. The second half compares the first 8 characters of
    // the tax numbers, the CNPJ root shared by the establishments of one company.
    static const QStringList s{
        QStringLiteral("select * from ("),
        ParteDasNotas("DOCREC", "DOCRECIT", "CLIENTE", "ICM", "d.Contratante", true),
        QString::fromUtf8(" where (d.TIPO in ('Venda', 'Venda só fiscal', 'Simples remessa', 'Simples faturamento', 'Transferência',"
                          " 'Devolução', 'NFE inutilizada') or (d.TIPO = 'Retorno' and d.[EmissãoNotaFiscal] = 'P'))"),
        QStringLiteral(" and (coalesce(nullif(i.CODFIS, ''), nullif(d.CODFIS, '')) is not null or d.TIPO = 'NFE inutilizada')"),
        QStringLiteral(" and d.NUMDOC > 0 and DATEDIFF(day, d.DATAEMI, :Dataini) <= 0 and DATEDIFF(day, d.DATAEMI, :Datafim) >= 0"),
        QStringLiteral("union all"),
        ParteDasNotas("DOCPAG", "DOCPAGIT", "FORNECEDOR", "ICMS", "null", false),
        // a note the company issued to one of its own establishments
        QStringLiteral(" cross join PEMPRESA e"),
        QString::fromUtf8(" where d.[EmissãoNotaFiscal] = 'P' and d.TIPO in ('Entrada', 'Entrada só fiscal', 'Simples remessa')"),
        QStringLiteral(" and substring(c.CGCCPF, 1, 8) = substring(e.CGC, 1, 8)"),
        QStringLiteral(" and coalesce(nullif(i.CODFIS, ''), nullif(d.CODFIS, '')) is not null"),
        QStringLiteral(" and d.NUMDOC > 0 and DATEDIFF(day, d.DATAEMI, :Dataini2) <= 0 and DATEDIFF(day, d.DATAEMI, :Datafim2) >= 0"),
        QStringLiteral(") t"),
        QStringLiteral("/*where*/"),
        QStringLiteral("order by coddoc, numdoc"),
    };
    return s;
}

namespace {

// Used for Campos and for the preview's dataset alike, so both see the same columns under the same
// names. Without ModuloDados the dataset gets its statement but no connection.
void PrepararConsultaDasNotas(db::Dataset &d, const QStringList &sql)
{
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
}

void NegritoDasNotas(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
}

// The two halves of the union name their parameters apart, so each date is set twice; setting only
// the first pair would leave the DOCPAG half without its period. A name the statement lacks is
// skipped. Midnight is enough for the last day too, since the statement compares whole days.
void PeriodoDasNotas(db::Dataset &d, const QDate &inicio, const QDate &fim)
{
    for (const char *p : {"Dataini", "Dataini2"})
        if (db::Param *q = d.findParam(QString::fromLatin1(p)))
            q->setValue(QDateTime(inicio, QTime(0, 0)));
    for (const char *p : {"Datafim", "Datafim2"})
        if (db::Param *q = d.findParam(QString::fromLatin1(p)))
            q->setValue(QDateTime(fim, QTime(0, 0)));
}

}

// The name frpCampos is taken out and added again so that it refers to Movimento, which is also
// registered under its own name. The page built afterwards reads its values through that second
// name.
TListagemDeNumerosInutilizadosVisualizacao::TListagemDeNumerosInutilizadosVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("ListagemDeNumerosInutilizadosVisualizacao"), QString())
{
    setWindowTitle(QString::fromUtf8("Listagem de números inutilizados - Visualização"));
    PrepararConsultaDasNotas(Movimento, InstrucaoDosNumerosInutilizados());
    Consultas << &Movimento;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.addDataset(QStringLiteral("Movimento"), Movimento);
    PrepararRelatorio();

    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Listagem de números inutilizados"), 700);
    // The text between the quotes must equal the alias in the statement, accents included, hence
    // fromUtf8; renaming [Número] in the SQL means renaming it here. The four columns take 80 + 80
    // + 50 + 480 = 690 of the page's 700.
    const auto campo = [](const char *c) { return QStringLiteral("[Movimento.\"%1\"]").arg(QString::fromUtf8(c)); };
    modelos::Colunas(pagina, QStringLiteral("Movimento"),
                     {{"Numero", "Número", campo("Número"), 80, {}, true},
                      {"Emissao", "Emissão", campo("Emissão"), 80, report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy"))},
                      {"Serie", "Série", campo("Série"), 50},
                      {"Protocolo", "Protocolo", campo("Protocolo"), 480}});
}

TListagemDeNumerosInutilizados::TListagemDeNumerosInutilizados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeNumerosInutilizados"));
    setWindowTitle(QString::fromUtf8("Listagem de números inutilizados..."));
    PrepararConsultaDasNotas(Campos, InstrucaoDosNumerosInutilizados());
    Campos.open();
    Inicializar();
}

// The preview's parent is the main window and not this options window, so destroying the options
// window does not destroy the preview with it.
TVisualizacaoDeRelatorio *TListagemDeNumerosInutilizados::CriarTelaDeVisualizacao()
{
    return new TListagemDeNumerosInutilizadosVisualizacao(ui::mainWindow());
}

// Registers Notas under both names the report may use, then draws one landscape page: titles, a
// line per item grouped by document, a rule after each group, and the totals. The period is not
// known here; PassarParametros sets it on Notas.
TListagemDeNotasEmitidasVisualizacao::TListagemDeNotasEmitidasVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("ListagemDeNotasEmitidasVisualizacao"), QString())
{
    setWindowTitle(QString::fromUtf8("Listagem de notas emitidas - Visualização"));
    PrepararConsultaDasNotas(Notas, InstrucaoDasNotasEmitidas());
    Consultas << &Notas;
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Notas);
    Relatorio.addDataset(QStringLiteral("Notas"), Notas);
    PrepararRelatorio();

    // The 18 widths below add up to 1014, and with the 17 gaps of 2 between them the last column
    // ends at 1048. A new column has to fit in what remains of the 1080.
    constexpr double kLargura = 1080;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape,
                                                    QStringLiteral("Listagem de notas emitidas"), kLargura);
    const auto campo = [](const char *c) { return QStringLiteral("[Notas.\"%1\"]").arg(QString::fromUtf8(c)); };
    const report::DisplayFormat dinheiro = report::DisplayFormat::number(QStringLiteral("#,##0.00"));
    // the document's columns show on its first line only, and again on a new page
    struct Coluna {
        // `nome` is plain ASCII: it forms the names of the memos, as in CabTotal and DetTotal, and
        // is the key by which `soma` finds a column. `titulo` is the printed text and may carry
        // accents.
        const char *nome, *titulo;
        QString expressao;
        double largura;
        report::DisplayFormat formato;
        bool direita, documento;
    };
    // The order here is the printed order from left to right. Documento joins two fields in one
    // cell, the code followed directly by the number. The last flag marks values that belong to
    // the document and so repeat on each of its item rows.
    const std::vector<Coluna> colunas{
        {"Data", "Data", campo("dataemi"), 44, report::DisplayFormat::date(QStringLiteral("dd/mm/yy")), false, true},
        {"Documento", "Documento", campo("coddoc") + campo("numdoc"), 60, {}, false, true},
        {"Tipo", "Tipo", campo("tipo"), 60, {}, false, true},
        {"Interno", "Interno", campo("numint"), 40, {}, true, true},
        {"Cliente", "Cliente", campo("nomecad"), 110, {}, false, true},
        {"Veiculo", "Veículo", campo("Veículo"), 44, {}, false, true},
        {"Pedido", "Pedido", campo("Pedido"), 36, {}, true, false},
        {"Produto", "Produto", campo("ident"), 120, {}, false, false},
        {"Quantidade", "Quantidade", campo("qtde"), 50, dinheiro, true, false},
        {"Unitario", "Unitário", campo("Valor"), 54, dinheiro, true, false},
        {"Total", "Total", campo("Total"), 58, dinheiro, true, false},
        {"AliqICM", "Aliq. ICM", campo("Alíquota ICMS"), 38, dinheiro, true, false},
        {"ICMS", "ICMS", campo("ICMS"), 50, dinheiro, true, false},
        {"AliqIPI", "Aliq", campo("Alíquota IPI"), 34, dinheiro, true, false},
        {"IPI", "IPI", campo("IPI"), 50, dinheiro, true, false},
        {"Liquido", "Líquido", campo("Líquido"), 58, dinheiro, true, false},
        {"Situacao", "Situação", campo("Situação"), 48, {}, false, true},
        {"ValorDocumento", "Valor", campo("valorlcto"), 60, dinheiro, true, true},
    };
    report::Band &cabecalho = pagina.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 50, kLargura, 14));
    // Of zero height, the header prints nothing itself; it is there to carry the condition that
    // opens a new group.
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndDocumento"), QRectF(0, 68, kLargura, 0));
    // A group breaks when numdoc changes from one row to the next, so it relies on the statement's
    // order by coddoc, numdoc to keep the items of a document together.
    grupo.setCondition(campo("numdoc"));
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 72, kLargura, 13));
    dados.setDataset(QStringLiteral("Notas"));
    report::Band &fimDoGrupo = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndFimDocumento"), QRectF(0, 90, kLargura, 3));
    fimDoGrupo.setDataBand(QStringLiteral("bndDados"));
    fimDoGrupo.addLine(QStringLiteral("linDocumento"), QRectF(0, 1, kLargura, 0));
    // Title and value of a column get the same x and width. Data takes 0 to 44, Documento starts
    // at 46 and Tipo at 46 + 60 + 2 = 108.
    double x = 0;
    for (const Coluna &c : colunas) {
        report::Memo &t = cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        NegritoDasNotas(t);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12), c.expressao);
        d.setDisplayFormat(c.formato);
        d.setHideRepeated(c.documento);
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        x += c.largura + 2;
    }
    // COUNT runs over the detail band, so it gives the item lines: a document with three items
    // adds 3.
    report::Band &resumo = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 100, kLargura, 14));
    NegritoDasNotas(resumo.addMemo(QStringLiteral("memTotalDeRegistros"), QRectF(0, 0, 300, 12),
                           QStringLiteral("Total de registros: [COUNT(bndDados)]")));
    // Walks the columns with the same step as the loop above to place a total under its column:
    // Total starts at 638, well clear of the record count that ends at 300. `coluna` is matched
    // with `nome`, while `total` is the alias in the SQL; a `coluna` that matches nothing adds no
    // memo and gives no error.
    const auto soma = [&](const char *nome, const char *coluna, const char *total) {
        double xc = 0;
        for (const Coluna &c : colunas) {
            if (QLatin1String(c.nome) == QLatin1String(coluna)) {
                report::Memo &m = resumo.addMemo(QString::fromLatin1(nome), QRectF(xc, 0, c.largura, 12),
                                                 QStringLiteral("[SUM(%1, bndDados)]").arg(campo(total)));
                m.setDisplayFormat(dinheiro);
                m.setAlignment(Qt::AlignRight | Qt::AlignTop);
                NegritoDasNotas(m);
            }
            xc += c.largura + 2;
        }
    };
    // The document's own value, valorlcto, has no sum here: it repeats on each item row, so a note
    // of 100 with three items would add 300.
    soma("SomaTotal", "Total", "Total");
    soma("SomaICMS", "ICMS", "ICMS");
    soma("SomaIPI", "IPI", "IPI");
    soma("SomaLiquido", "Liquido", "Líquido");
}

// The date fields are created and registered in MemoriaLocal before Inicializar, since
// RestaurarMemorias uses both without a null check. Campos is opened without a period, which goes
// only to the preview.
TListagemDeNotasEmitidas::TListagemDeNotasEmitidas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeNotasEmitidas"));
    setWindowTitle(QStringLiteral("Listagem de notas emitidas"));
    PrepararConsultaDasNotas(Campos, InstrucaoDasNotasEmitidas());
    Campos.open();

    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    periodo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(periodo);
    edtDataini = modelos::CampoDeData(periodo, QStringLiteral("edtDataini"));
    edtDatafim = modelos::CampoDeData(periodo, QStringLiteral("edtDatafim"));
    l->addWidget(new QLabel(QStringLiteral("De:"), periodo), 0, 0);
    l->addWidget(new QLabel(QString::fromUtf8("Até:"), periodo), 0, 1);
    l->addWidget(edtDataini, 1, 0);
    l->addWidget(edtDatafim, 1, 1);
    // If the options page has another kind of layout, the group stays a child of the page but is
    // given no cell.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(periodo, 4, 0);
    modelos::GuardarDatas(MemoriaLocal, {edtDataini, edtDatafim});
    Inicializar();
    // the notes print in the document's order: no order to choose
    if (lblOrdem)
        lblOrdem->hide();
    if (clbCampos)
        clbCampos->hide();
    // Keeps just the fields named in kFiltroDasNotas, whatever their case. The names go through
    // fromUtf8 because "Veículo" has an accent and would not match if read as Latin-1.
    std::erase_if(CamposDoFiltro, [](const TInfoCampoFiltro &c) {
        for (const char *nome : kFiltroDasNotas)
            if (c.Nome.compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0)
                return false;
        return true;
    });
}

// The defaults are set first and the kept dates restored over them; in the other order the month
// would overwrite what the user last chose.
void TListagemDeNotasEmitidas::RestaurarMemorias()
{
    TRelatorioFrp3::RestaurarMemorias();
    // the current month of the server date when nothing is kept
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataini->setDate(QDate(hoje.year(), hoje.month(), 1));
    // The first of the next month less one day gives the last day for any length of month: in
    // February 2024, 01/03 less a day is 29/02.
    edtDatafim->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.restore();
}

void TListagemDeNotasEmitidas::GravarMemorias()
{
    TRelatorioFrp3::GravarMemorias();
    // The form name must be formed exactly as in RestaurarMemorias, or the saved dates would not
    // be found again.
    MemoriaLocal.setFormName(RemoverSufixoNumerico(objectName()));
    MemoriaLocal.save();
}

TVisualizacaoDeRelatorio *TListagemDeNotasEmitidas::CriarTelaDeVisualizacao()
{
    return new TListagemDeNotasEmitidasVisualizacao(ui::mainWindow());
}

// Sets the period on the preview's own dataset, as Campos is a separate one. If the current
// preview is of another type, or there is none, nothing is set.
void TListagemDeNotasEmitidas::PassarParametros()
{
    if (auto *tela = qobject_cast<TListagemDeNotasEmitidasVisualizacao *>(ObterTelaDeVisualizacao()))
        PeriodoDasNotas(tela->Notas, edtDataini->date(), edtDatafim->date());
}

QString TListagemDeNotasEmitidas::DescricaoDasOpcoes()
{
    return TextoPeriodo(edtDataini->date(), edtDatafim->date());
}

// The window takes over the requester and has the main window as its parent, so no pointer is kept
// here.
void AbrirListagemDeNumerosInutilizados(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeNumerosInutilizados(ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemDeNotasEmitidas(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeNotasEmitidas(ui::mainWindow(), std::move(solicitante)));
}

}
