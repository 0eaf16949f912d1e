/*
 * Builds the cost centre reports: a managerial summary, its row by row check, the product
 * movement, and a statement with a running balance. The first three share one options form and one
 * preview, and TRelatorioDoCentro selects the SQL, the captions and the bands. The statement has
 * its own pair of classes; its preview computes the balance before printing and replaces the text
 * of two memos through report hooks. In both pairs the form creates the preview and binds dates
 * and centre in PassarParametros. CodigoComLista supplies the linked code box and list, and
 * CentroComMascara formats codes by the mask kept in PEMPRESA.
 */
#include "Sf/relatorios/CentrosDeCusto.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Param.h"
#include "platform/report/Variables.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <cmath>
#include <tuple>

namespace sf {

namespace {

QString Curta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The product's cost category, else its group's.
const char *const kCategoriaDoProduto = "coalesce(r.CategoriaDeCusto, g.CategoriaDeCusto)";

// The first block of the union, so its aliases name the columns of the whole result. With linhas
// false it gives four columns to be summed, with true ten columns per document. BlocoDoCusto and
// BlocoDasSaidas must return the same number of columns in the same order for each value of
// linhas, because a union matches them by position.
QString BlocoFinanceiro(bool linhas)
{
    if (!linhas)
        return QString::fromUtf8("select case when l.Tipo = 'P' then 'DESPESAS' else 'RECEITAS' end as Tipo, l.Categoria as Categoria,\n"
                                 " e.DESCEVENTO as [Descrição categoria], l.VALOR as Valor\n"
                                 "from ListaCCeCat(:DATAINI, :DATAFIM, :CONTACC, null, null, null) l inner join EVENTO e on e.CONTAEV = l.Categoria\n");
    // The joins to DOCREC and DOCPAG test Tipo as well as NUMINT, so a line can match only the
    // table of its own side and the coalesces pick up whichever is filled. Without that test, a
    // receipt and a payment sharing a NUMINT would mix. A CODDOC of NF with NUMDOC 123 prints as
    // "NF - 123"; a missing part becomes empty text instead of making the whole null.
    return QString::fromUtf8(
        "select l.CentroDeCusto as CentrodeCusto, cc.A09_DESCST as [Descrição Centro de custo],\n"
        " coalesce(coalesce(r.CODDOC, p.CODDOC), '') + ' - ' + ltrim(coalesce(cast(coalesce(r.NUMDOC, p.NUMDOC) as varchar(20)), '')) as Documento,\n"
        " l.NUMINT as Interno, case when l.Tipo = 'P' then 'DESPESAS' else 'RECEITAS' end as Tipo, l.Categoria as Categoria,\n"
        " e.DESCEVENTO as [Descrição categoria], l.VALOR as Valor, coalesce(r.HISTORICO, p.HISTORICO) as Historico, l.Data as Data\n"
        "from ListaCCeCat(:DATAINI, :DATAFIM, :CONTACC, null, null, null) l inner join EVENTO e on e.CONTAEV = l.Categoria\n"
        "left join DOCREC r on l.Tipo = 'R' and r.NUMINT = l.NUMINT\n"
        "left join DOCPAG p on l.Tipo = 'P' and p.NUMINT = l.NUMINT\n"
        "left join LCBA9 cc on cc.CONTACC = l.CentroDeCusto\n");
}

// The cost of goods sold, taken from the 'Venda' rows of MovPorCC and added to the expenses. The
// sign is turned, so a total of 250 enters as -250, because the report's summary tells receipts
// from expenses by sign.
QString BlocoDoCusto(bool linhas)
{
    // The group is a left join, so a product without one still counts through its own category.
    // The join to EVENTO is an inner one: a product with no category of its own or from its group
    // leaves no row.
    const QString origem = QStringLiteral("from MovPorCC m inner join REF r on r.Numref = m.Numref left join TIPREF g on g.TIPREF = r.TipRef\n"
                                          "inner join EVENTO e on e.CONTAEV = %1\n"
                                          "where m.Contacc = :CONTACC and m.Data >= :DATAINI and m.Data < :DATAFIM and m.Tipo = 'Venda'\n")
                               .arg(QLatin1String(kCategoriaDoProduto));
    if (!linhas)
        return QStringLiteral("select 'DESPESAS', %1, e.DESCEVENTO, m.total * -1\n").arg(QLatin1String(kCategoriaDoProduto)) + origem;
    return QString::fromUtf8("select m.Contacc, m.[Descrição Centro de custo], m.Documento, m.Interno, 'DESPESAS', %1, e.DESCEVENTO,\n"
                             " m.total * -1, 'Custo sobre mercadoria vendida', m.Data\n")
               .arg(QLatin1String(kCategoriaDoProduto))
           + origem;
}

// The cost centre shares of the 'Saída' documents of DOCREC, chosen by issue date and entered as
// negative expenses like the cost block. In the join, c.NUMDOC holds the document's internal
// NUMINT; d.NUMDOC is only the number printed for the reader.
QString BlocoDasSaidas(bool linhas)
{
    const QString origem = QString::fromUtf8("from DOCRECCC c inner join DOCREC d on d.NUMINT = c.NUMDOC inner join EVENTO e on e.CONTAEV = c.CONTAEV\n"
                                             "left join LCBA9 cc on cc.CONTACC = c.CONTACC\n"
                                             "where c.CONTACC = :CONTACC and d.Tipo = 'Saída' and d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIM\n");
    if (!linhas)
        return QStringLiteral("select 'DESPESAS', c.CONTAEV, e.DESCEVENTO, c.VALOR * -1\n") + origem;
    return QStringLiteral("select c.CONTACC, cc.A09_DESCST, coalesce(d.CODDOC, '') + ' - ' + ltrim(coalesce(cast(d.NUMDOC as varchar(20)), '')), d.NUMINT, 'DESPESAS',\n"
                          " c.CONTAEV, e.DESCEVENTO, c.VALOR * -1, d.HISTORICO, d.DATAEMI\n")
           + origem;
}


QString DescricaoDoCentro(const QComboBox *lista, const QString &codigo)
{
    // The list holds trimmed codes, so the code is trimmed before the search. The test covers both
    // -1, a code that is not listed, and 0, the blank first entry; both give empty text.
    const int i = lista->findData(codigo.trimmed());
    return i <= 0 ? QString() : lista->itemText(i);
}

// Registers the date under the widget's object name, so the name must be set before this call. The
// lambdas keep the plain pointer, so the field must outlive their use. A saved text that is no
// valid ISO date leaves the field as it is.
void GuardarData(settings::FormStorage &memoria, QDateEdit *d)
{
    memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
        if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
            d->setDate(dia);
    });
}

void GuardarTexto(settings::FormStorage &memoria, QLineEdit *e)
{
    // Restoring goes through setText, which emits textChanged; for a code box made by
    // CodigoComLista this also selects the matching description in the list.
    memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
}

struct TMembroDoCentro {
    const char *nome, *legenda, *legendaDaVisualizacao, *titulo;
};
// The enum's value is used directly as an index, with no range check. The rows must follow the
// order of the enum, and a new kind of report needs its row here.
const TMembroDoCentro &Membro(TRelatorioDoCentro tipo)
{
    // The first text is the form's object name, to which the preview adds "Visualizacao"; then
    // come the form's caption, the preview's caption and the title printed on the page.
    static const TMembroDoCentro membros[] = {
        {"GerencialPorCentrodeCusto", "Gerencial por Centro de custo", "Gerencial por Centro de custo - Visualização",
         "Gerencial por centro de custo"},
        {"GerencialPorCentrodeCustoConferencia", "Gerencial por Centro de custo - Conferência",
         "Gerencial por Centro de custo - Conferência - Visualização", "Gerencial por centro de custo - Conferência"},
        {"MovPorCentrodeCusto", "Movimentação por Centro de custo", "Movimentação por Centro de custo - Visualização",
         "Movimentação por centro de custo"},
    };
    return membros[int(tipo)];
}

} // namespace

// The code box and the list of descriptions over `lista` (code, description).
TCodigoComLista CodigoComLista(QWidget *pai, const QString &nomeDoCodigo, const QString &nomeDaLista, db::Dataset &lista)
{
    // Two plain pointers, which the lambdas below copy. The widgets themselves belong to pai.
    TCodigoComLista c;
    c.Codigo = new QLineEdit(pai);
    c.Codigo->setObjectName(nomeDoCodigo);
    c.Codigo->setMaxLength(20);
    c.Lista = new QComboBox(pai);
    c.Lista->setObjectName(nomeDaLista);
    // The blank entry must stay at index 0: it is where the list goes for an unknown code, and
    // DescricaoDoCentro treats it as no centre.
    c.Lista->addItem(QString(), QString());
    // The list is filled once, here, so lista has to be open before the call; with a closed one
    // only the blank entry exists. Column 0 must be the code and column 1 the description.
    if (lista.isActive())
        for (lista.first(); !lista.eof(); lista.next())
            c.Lista->addItem(lista.field(1).asString(), lista.field(0).asString().trimmed());
    // Typing moves the list. A code that is not found shows the blank entry but stays in the box,
    // so half-typed codes are not erased.
    QObject::connect(c.Codigo, &QLineEdit::textChanged, c.Lista, [c](const QString &texto) {
        const int i = c.Lista->findData(texto.trimmed());
        // Keeps the list from signalling a change that merely follows the typing.
        const QSignalBlocker b(c.Lista);
        c.Lista->setCurrentIndex(i < 0 ? 0 : i);
    });
    // The activated signal comes only from a choice made by the user, not from setCurrentIndex, so
    // the two connections do not feed each other. Choosing the blank entry clears the code.
    QObject::connect(c.Lista, &QComboBox::activated, c.Codigo, [c](int i) { c.Codigo->setText(c.Lista->itemData(i).toString()); });
    // F2 on the code opens the list to look the code up by its description
    auto *pesquisar = new QAction(c.Codigo);
    pesquisar->setShortcut(QKeySequence(Qt::Key_F2));
    // The key works only while the code box itself has the focus, so it does not take F2 from
    // other fields of the form.
    pesquisar->setShortcutContext(Qt::WidgetShortcut);
    c.Codigo->addAction(pesquisar);
    QObject::connect(pesquisar, &QAction::triggered, c.Lista, [lista = c.Lista] {
        lista->setFocus();
        lista->showPopup();
    });
    return c;
}

// The summary groups the three blocks by type and category, and the check lists their rows one by
// one; the movement has a statement of its own after the switch. Each order by follows the nesting
// of the preview's group bands, and a changed order would split groups. Type is sorted in
// descending order so that RECEITAS comes before DESPESAS.
QString SqlDoCentroDeCusto(TRelatorioDoCentro tipo)
{
    switch (tipo) {
    case TRelatorioDoCentro::Gerencial:
        return QString::fromUtf8("select t.Tipo, t.Categoria, t.[Descrição categoria], sum(t.Valor) as Valor from (\n")
               + BlocoFinanceiro(false) + QStringLiteral("union all\n") + BlocoDoCusto(false) + QStringLiteral("union all\n")
               + BlocoDasSaidas(false)
               + QString::fromUtf8(") t\ngroup by t.Tipo, t.Categoria, t.[Descrição categoria]\norder by t.Tipo desc, t.Categoria");
    case TRelatorioDoCentro::Conferencia:
        return QStringLiteral("select * from (\n") + BlocoFinanceiro(true) + QStringLiteral("union all\n") + BlocoDoCusto(true)
               + QStringLiteral("union all\n") + BlocoDasSaidas(true)
               + QStringLiteral(") t /*WHERE*/\norder by t.CentrodeCusto, t.Tipo desc, t.Categoria");
    case TRelatorioDoCentro::Movimento:
        break;
    }
    return QStringLiteral("select * from MovPorCC where Contacc = :CONTACC and Data >= :DATAINI and Data < :DATAFIM /*WHERE*/\n"
                          "order by Numref, Data, Tipo");
}

// Serves all three statements, which is why they must keep the same parameter names. The end is
// exclusive: a final date of 30/04/2024 is bound as 01/05/2024 00:00, so every hour of the 30th is
// inside the date tests.
void PassarParametrosDoCentroDeCusto(db::Dataset &movimento, const QDate &inicio, const QDate &fim, const QString &centro)
{
    movimento.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(inicio, QTime(0, 0)));
    movimento.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    movimento.paramByName(QStringLiteral("CONTACC")).setValue(centro.trimmed());
}

// The movement report lays out bands of its own and returns early. The other two share the type
// group and the closing totals, and the check adds the centre and category groups and the document
// columns around them.
TCentroDeCustoVisualizacao::TCentroDeCustoVisualizacao(TRelatorioDoCentro tipo, QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono), Tipo(tipo)
{
    const TMembroDoCentro &m = Membro(tipo);
    setObjectName(QLatin1String(m.nome) + QStringLiteral("Visualizacao"));
    setWindowTitle(QString::fromUtf8(m.legendaDaVisualizacao));
    ConsultaPrincipal(*this, Movimento, SqlDoCentroDeCusto(tipo));
    report::Page &pagina = PaginaComOpcoes(Relatorio, report::Orientation::Portrait, QString::fromUtf8(m.titulo), 540, 34, 12);
    const auto direita = [](report::Memo &memo) { memo.setAlignment(Qt::AlignRight | Qt::AlignTop); };
    const QString valor = QStringLiteral("[frpCampos.\"Valor\"]");
    if (tipo == TRelatorioDoCentro::Movimento) {
        // The centre is the outer group and the product the inner one. The statement reads a
        // single centre and sorts by Numref, so each product forms one unbroken group.
        report::Band &centro = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCentro"), QRectF(0, 60, 540, 14));
        centro.setCondition(QStringLiteral("[frpCampos.\"Contacc\"]"));
        centro.addMemo(QStringLiteral("grpCentro"), QRectF(0, 0, 540, 12),
                       QString::fromUtf8("Centro de Custo: [frpCampos.\"Contacc\"] [frpCampos.\"Descrição Centro de custo\"]"));
        report::Band &produto = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndProduto"), QRectF(0, 76, 540, 40));
        produto.setCondition(QStringLiteral("[frpCampos.\"Numref\"]"));
        produto.addMemo(QStringLiteral("grpProduto"), QRectF(0, 0, 540, 12),
                        QStringLiteral("[frpCampos.\"Numref\"] [frpCampos.\"Ident\"] [frpCampos.\"Unidade\"]"));
        produto.addMemo(QStringLiteral("cabEntrada"), QRectF(150, 14, 190, 12), QStringLiteral("Entrada")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        produto.addMemo(QStringLiteral("cabSaida"), QRectF(345, 14, 195, 12), QString::fromUtf8("Saída")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        produto.addMemo(QStringLiteral("cabData"), QRectF(0, 26, 60, 12), QStringLiteral("Data"));
        produto.addMemo(QStringLiteral("cabDocumento"), QRectF(62, 26, 86, 12), QStringLiteral("Documento"));
        report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 120, 540, 13));
        dados.setDataset(QStringLiteral("frpCampos"));
        dados.addMemo(QStringLiteral("detData"), QRectF(0, 0, 60, 12), QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Data\"])]"));
        dados.addMemo(QStringLiteral("detDocumento"), QRectF(62, 0, 86, 12), QStringLiteral("[frpCampos.\"Documento\"]"));
        // The first three columns stand under Entrada and the last three under Saída. The third
        // text of each tuple is the column name in MovPorCC and must match it, spaces included.
        std::vector<TColunaDaBanda> colunas;
        for (const auto &[nome, titulo, campo] : {std::tuple{"Qtde", "Quantidade", "qtde"}, {"Valor", "Valor", "Valor"}, {"Total", "Total", "total"},
                                                  {"QtdeSaida", "Quantidade", "Qtde Saida"}, {"ValorSaida", "Valor", "Valor Saida"},
                                                  {"TotalSaida", "Total", "Total Saida"}})
            colunas.push_back({nome, titulo, Moeda(QStringLiteral("[frpCampos.\"%1\"]").arg(QLatin1String(campo))), 63, true});
        Colunas({produto, 26, dados}, colunas, 150);
        // Makes the footers of both groups, which differ only in name, height and title; a null
        // titulo leaves the title out. The incoming total goes on the first line and the outgoing
        // one 14 lower, at the same x.
        const auto rodape = [&](const char *nome, const char *titulo, double y) {
            report::Band &b = pagina.addBand(report::BandType::GroupFooter, QLatin1String(nome), QRectF(0, y, 540, 28));
            if (titulo)
                b.addMemo(QLatin1String(nome) + QStringLiteral("Titulo"), QRectF(0, 0, 200, 12), QString::fromUtf8(titulo));
            b.addMemo(QLatin1String(nome) + QStringLiteral("Entrada"), QRectF(150, 0, 128, 12), QStringLiteral("Entrada >>>>>>>>>>>"));
            direita(b.addMemo(QLatin1String(nome) + QStringLiteral("Total"), QRectF(280, 0, 63, 12),
                              Moeda(QStringLiteral("SUM([frpCampos.\"total\"], bndDados)"))));
            b.addMemo(QLatin1String(nome) + QStringLiteral("Saida"), QRectF(150, 14, 128, 12), QString::fromUtf8("Saída >>>>>>>>>>>"));
            direita(b.addMemo(QLatin1String(nome) + QStringLiteral("TotalSaida"), QRectF(280, 14, 63, 12),
                              Moeda(QStringLiteral("SUM([frpCampos.\"Total Saida\"], bndDados)"))));
        };
        rodape("bndTotalProduto", nullptr, 136);
        rodape("bndTotalCentro", "TOTAL DO CENTRO DE CUSTO >>", 168);
        return;
    }
    if (tipo == TRelatorioDoCentro::Conferencia) {
        report::Band &centro = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCentro"), QRectF(0, 60, 540, 14));
        centro.setCondition(QStringLiteral("[frpCampos.\"CentrodeCusto\"]"));
        centro.addMemo(QStringLiteral("grpCentro"), QRectF(0, 0, 540, 12),
                       QString::fromUtf8("[frpCampos.\"CentrodeCusto\"] - [frpCampos.\"Descrição Centro de custo\"]"));
    }
    report::Band &lado = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndTipo"), QRectF(0, 76, 540, 14));
    lado.setCondition(QStringLiteral("[frpCampos.\"Tipo\"]"));
    lado.addMemo(QStringLiteral("grpTipo"), QRectF(0, 0, 300, 12), QStringLiteral("[frpCampos.\"Tipo\"]"));
    if (tipo == TRelatorioDoCentro::Conferencia) {
        // Categories nest inside the type, as the statement's order by Tipo and then Categoria
        // requires. The summary report has no such group because it already has one row per
        // category.
        report::Band &cat = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCategoria"), QRectF(0, 92, 540, 14));
        cat.setCondition(QStringLiteral("[frpCampos.\"Categoria\"]"));
        cat.addMemo(QStringLiteral("grpCategoria"), QRectF(10, 0, 500, 12),
                    QString::fromUtf8("[frpCampos.\"Categoria\"] - [frpCampos.\"Descrição categoria\"]"));
        report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 108, 540, 13));
        dados.setDataset(QStringLiteral("frpCampos"));
        dados.addMemo(QStringLiteral("detData"), QRectF(0, 0, 60, 12), QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Data\"])]"));
        dados.addMemo(QStringLiteral("detDocumento"), QRectF(62, 0, 100, 12), QStringLiteral("[frpCampos.\"Documento\"]"));
        dados.addMemo(QStringLiteral("detInterno"), QRectF(164, 0, 50, 12), QStringLiteral("[frpCampos.\"Interno\"]"));
        dados.addMemo(QStringLiteral("detHistorico"), QRectF(216, 0, 240, 12), QStringLiteral("[frpCampos.\"Historico\"]"));
        direita(dados.addMemo(QStringLiteral("detValor"), QRectF(458, 0, 82, 12), Moeda(valor)));
        report::Band &totCat = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalCategoria"), QRectF(0, 124, 540, 14));
        direita(totCat.addMemo(QStringLiteral("totCategoria"), QRectF(458, 0, 82, 12), Moeda(QStringLiteral("SUM(%1, bndDados)").arg(valor))));
    } else {
        report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 92, 540, 13));
        dados.setDataset(QStringLiteral("frpCampos"));
        dados.addMemo(QStringLiteral("detCategoria"), QRectF(0, 0, 80, 12), QStringLiteral("[frpCampos.\"Categoria\"]"));
        dados.addMemo(QStringLiteral("detDescricao"), QRectF(82, 0, 340, 12), QString::fromUtf8("[frpCampos.\"Descrição categoria\"]"));
        direita(dados.addMemo(QStringLiteral("detValor"), QRectF(424, 0, 116, 12), Moeda(valor)));
    }
    report::Band &totTipo = pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalTipo"), QRectF(0, 140, 540, 14));
    direita(totTipo.addMemo(QStringLiteral("totTipo"), QRectF(424, 0, 116, 12), Moeda(QStringLiteral("SUM(%1, bndDados)").arg(valor))));
    // a zero value counts on both sides, which changes neither
    report::Band &geral = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotais"), QRectF(0, 160, 540, 42));
    // Split by the sign of the value and not by Tipo. Values of 1000, -250 and -300 give receipts
    // of 1000, expenses of -550 and a total of 450, so the total is the plain sum and the expenses
    // print as negative.
    const struct {
        const char *nome, *titulo, *soma;
        double y;
    } totais[] = {{"Receitas", "Receitas", "SUM(IIF(%1 >= 0, %1, 0), bndDados)", 0},
                  {"Despesas", "Despesas", "SUM(IIF(%1 <= 0, %1, 0), bndDados)", 14},
                  {"Total", "Total", "SUM(%1, bndDados)", 28}};
    for (const auto &t : totais) {
        geral.addMemo(QStringLiteral("mem") + QLatin1String(t.nome), QRectF(300, t.y, 120, 12), QLatin1String(t.titulo));
        // A single arg fills every %1 of the expression, so the test and the value inside the IIF
        // read the same field.
        direita(geral.addMemo(QStringLiteral("tot") + QLatin1String(t.nome), QRectF(424, t.y, 116, 12),
                              Moeda(QLatin1String(t.soma).arg(valor))));
    }
}

TRelatorioPorCentroDeCusto::TRelatorioPorCentroDeCusto(TRelatorioDoCentro tipo, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante)), Tipo(tipo)
{
    const TMembroDoCentro &m = Membro(tipo);
    setObjectName(QLatin1String(m.nome));
    setWindowTitle(QString::fromUtf8(m.legenda));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoCentro"));
    auto *grade = new QGridLayout(painel);
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataInicial = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataFinal"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal->setDate(hoje);
    lp->addWidget(new QLabel(QStringLiteral("Data inicial :"), grbPeriodo), 0, 0);
    lp->addWidget(edtDataInicial, 0, 1);
    lp->addWidget(new QLabel(QStringLiteral("Data final :"), grbPeriodo), 0, 2);
    lp->addWidget(edtDataFinal, 0, 3);
    grade->addWidget(grbPeriodo, 0, 0, 1, 3);
    // Must run before CodigoComLista, which copies the rows into the list at once. Without a data
    // module the query stays closed and the user can still type a code.
    if (ModuloDados) {
        CentrodeCusto.setConnection(&ModuloDados->Empresa);
        CentrodeCusto.setLockType(db::LockType::ReadOnly);
        CentrodeCusto.setSql(QStringLiteral("SELECT CONTACC,A09_Descst  FROM LCBA9 order by A09_Descst"));
        CentrodeCusto.open();
    }
    const TCodigoComLista centro = CodigoComLista(painel, QStringLiteral("edtCentrodeCusto"), QStringLiteral("cbxCentrodecusto"), CentrodeCusto);
    edtCentrodeCusto = centro.Codigo;
    cbxCentrodecusto = centro.Lista;
    grade->addWidget(new QLabel(QStringLiteral("Centro de custo"), painel), 1, 0);
    grade->addWidget(edtCentrodeCusto, 1, 1);
    grade->addWidget(cbxCentrodecusto, 1, 2);
    // The initial values set above are the defaults; RestaurarMemorias at the end replaces them
    // with whatever was saved under these widgets' names.
    GuardarData(Memoria, edtDataFinal);
    GuardarData(Memoria, edtDataInicial);
    GuardarTexto(Memoria, edtCentrodeCusto);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // the checking statement has no place, product or group: its filter takes its own columns
        Campos.setSql(tipo == TRelatorioDoCentro::Conferencia
                          ? QStringLiteral("select CONTAEV as Categoria, CONTACC as CentrodeCusto from DOCRECCC where 1 = 0")
                          : QStringLiteral("select Local, Numref, Tipref from MovPorCC where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    // Only the movement report shows the filter text and the box to ignore it.
    if (tipo != TRelatorioDoCentro::Movimento) {
        memFiltro->hide();
        cbxIgnorarFiltro->hide();
    }
    RestaurarMemorias();
}

QString TRelatorioPorCentroDeCusto::DescricaoDasOpcoes()
{
    // The code is printed with the company's mask, but the description is looked up with the bare
    // code, since that is what the list holds.
    const QString codigo = edtCentrodeCusto->text().trimmed();
    return QString::fromUtf8("Período: de ") + Curta(edtDataInicial->date()) + QString::fromUtf8(" até ") + Curta(edtDataFinal->date())
           + QStringLiteral("\nCentro de custo: ") + CentroComMascara(codigo) + u' ' + DescricaoDoCentro(cbxCentrodecusto, codigo);
}

TVisualizacaoDeRelatorio *TRelatorioPorCentroDeCusto::CriarTelaDeVisualizacao() { return new TCentroDeCustoVisualizacao(Tipo, ui::mainWindow()); }

void TRelatorioPorCentroDeCusto::PassarParametros()
{
    // The preview may be absent or of another class, and then nothing is bound. The parameters go
    // to the query that the preview prepared for this same Tipo.
    if (auto *tela = qobject_cast<TCentroDeCustoVisualizacao *>(TelaDeVisualizacao))
        PassarParametrosDoCentroDeCusto(tela->Movimento, edtDataInicial->date(), edtDataFinal->date(), edtCentrodeCusto->text());
}

void AbrirGerencialPorCentrodeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // The request object passes to the form, and the caller keeps nothing of it. The two functions
    // below do the same for the other reports.
    MostrarForm(new TGerencialPorCentrodeCusto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirGerencialPorCentrodeCustoConferencia(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TGerencialPorCentrodeCustoConferencia(ui::mainWindow(), std::move(solicitante)));
}

void AbrirMovPorCentrodeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TMovPorCentrodeCusto(ui::mainWindow(), std::move(solicitante)));
}

// ---------------------------------------------------------------------------------------------

QString SqlDoExtratoCentroCusto() { return QStringLiteral("EXECUTE ExtratoCentroCusto :Conta, :DataInicial, :DataFinal"); }

// Finds the other end of a transfer: the rows of the same document whose flow differs from that of
// the statement line, summed by centre. The test on TABELA is needed because NUMINT could also
// belong to documents of other tables. HistoricoDaLinha reads the columns by position, so their
// order matters.
QString SqlDasTransferenciasDoExtrato()
{
    return QString::fromUtf8("select m.CONTACC as contacc, c.A09_DESCST as [Descrição], sum(m.VALOR) as valor\n"
                             "from MovimentoCentroCusto m inner join LCBA9 c on c.CONTACC = m.CONTACC\n"
                             "where m.TABELA = 'DOCTRF' and m.NUMINT = :NUMINT and m.FLUXO <> :Fluxo\n"
                             "group by m.CONTACC, c.A09_DESCST\n"
                             "order by m.CONTACC");
}

// Adds to the history the centres at the other end, each with its share of this line's value. A
// line of -50 against sides of 60 and 40 takes 60/100 and 40/100 of 50, giving " (01-A: R$ 30,00;
// 02-B: R$ 20,00)" for centres 01-A and 02-B. With no sides the history comes back unchanged.
QString HistoricoComTransferencias(const QString &historico, double valorDaLinha, const std::vector<TLadoDaTransferencia> &lados)
{
    QString texto = historico;
    // Absolute values are used throughout, because the two ends of a transfer may carry opposite
    // signs and only the proportions matter here.
    double total = 0;
    for (const TLadoDaTransferencia &l : lados)
        total += std::abs(l.Valor);
    const double r = std::abs(valorDaLinha);
    bool primeiro = true;
    for (const TLadoDaTransferencia &l : lados) {
        // The first side opens the parenthesis, with a space only when there is text before it;
        // the later ones are parted by semicolons.
        texto += primeiro ? (texto.isEmpty() ? QStringLiteral("(") : QStringLiteral(" (")) : QStringLiteral("; ");
        primeiro = false;
        // When the sides sum to zero there is no proportion to take, so each share is 0 and no
        // division takes place.
        const double parte = total > 0 ? std::abs(l.Valor) / total * r : 0.0;
        texto += l.Codigo + u'-' + l.Descricao + QStringLiteral(": R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(parte, 'f', 2);
    }
    if (!primeiro && !texto.isEmpty())
        texto += u')';
    return texto;
}

TExtratoCentroCustoVisualizacao::TExtratoCentroCustoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ExtratoCentroCustoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Extrato por Centro de Custo - Visualização"));
    ConsultaPrincipal(*this, Extrato, SqlDoExtratoCentroCusto());
    // Only prepared here; it has no values until HistoricoDaLinha binds them for a given line.
    PrepararConsulta(Transferencia, SqlDasTransferenciasDoExtrato());
    report::Page &pagina = PaginaComOpcoes(Relatorio, report::Orientation::Portrait, QStringLiteral("Extrato por Centro de Custo"), 540, 46, 26);
    report::Band &cab = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 70, 540, 28));
    cab.addMemo(QStringLiteral("memSaldoAnterior"), QRectF(300, 0, 120, 12), QStringLiteral("SALDO ANTERIOR"));
    cab.addMemo(QStringLiteral("valSaldoAnterior"), QRectF(424, 0, 116, 12), Moeda(QStringLiteral("[frpCampos.\"Saldo anterior\"]")))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 100, 540, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // The hooks below look for the memos detHistorico and detSaldo, so the names of those two
    // columns must stay. The Saldo column is given the opening balance only as a starting text,
    // which the hook replaces with the line's running balance.
    Colunas({cab, 14, dados}, {{"Data", "Data", QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"Data\"])]"), 50},
                               {"Documento", "Documento", QStringLiteral("[frpCampos.\"Documento\"]"), 50},
                               {"Historico", "Histórico", QString::fromUtf8("[frpCampos.\"Histórico\"]"), 170},
                               {"Numero", "Número", QString::fromUtf8("[frpCampos.\"Número\"]"), 50},
                               {"Pessoa", "Pessoa", QStringLiteral("[frpCampos.\"Pessoa\"]"), 90},
                               {"Valor", "Valor", Moeda(QStringLiteral("[frpCampos.\"Valor\"]")), 58, true},
                               {"Saldo", "Saldo", QStringLiteral("[frpCampos.\"Saldo anterior\"]"), 60, true}});
    // the running balance of each row, read once a pass from the opening balance and the values
    Relatorio.hooks().beginReport = [this, antes = Relatorio.hooks().beginReport](report::Run &r) {
        if (antes)
            antes(r);
        // The report may run more than once on the same preview, and balances left from an earlier
        // run would shift every line.
        saldos_.clear();
        if (!Extrato.isActive())
            return;
        double saldo = 0;
        for (Extrato.first(); !Extrato.eof(); Extrato.next()) {
            // The opening balance is taken from the first row alone. With an opening of 100 and
            // values of 50 and -30, the stored balances are 150 and 120.
            if (saldos_.empty())
                saldo = Extrato.fieldByName(QStringLiteral("Saldo anterior")).asFloat();
            saldo += Extrato.fieldByName(QStringLiteral("Valor")).asFloat();
            saldos_.push_back(saldo);
        }
        // The loop leaves the query at its end, so it is put back on the first row for the
        // printing that follows.
        Extrato.first();
    };
    Relatorio.hooks().memoValue = [this, antes = Relatorio.hooks().memoValue](report::Run &r, report::Memo &m, QString &texto) {
        if (antes)
            antes(r, m, texto);
        // Read when the memo is printed, with the statement on the row being shown. The transfers
        // query therefore runs once for each history printed, and only when the option is on.
        if (MostrarTransferencias && m.name() == u"detHistorico")
            texto = HistoricoDaLinha();
        else if (m.name() == u"detSaldo") {
            // recNo counts from 1 and the vector from 0. A row without a stored balance keeps the
            // text the memo already had.
            const int linha = Extrato.recNo() - 1;
            if (linha >= 0 && linha < int(saldos_.size()))
                texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(saldos_[size_t(linha)], 'f', 2);
        }
    };
}

// Reads the other end of the current statement line. It moves only Transferencia and leaves
// Extrato on its row, which the report is still printing.
QString TExtratoCentroCustoVisualizacao::HistoricoDaLinha()
{
    const QString historico = Extrato.fieldByName(QString::fromUtf8("Histórico")).asString();
    // The query is closed before it is bound again, so that opening it runs with this line's Fluxo
    // and NUMINT and not with the previous ones.
    Transferencia.close();
    Transferencia.paramByName(QStringLiteral("Fluxo")).setValue(Extrato.fieldByName(QStringLiteral("Fluxo")).asString());
    Transferencia.paramByName(QStringLiteral("NUMINT")).setValue(Extrato.fieldByName(QStringLiteral("NUMINT")).value());
    Transferencia.open();
    std::vector<TLadoDaTransferencia> lados;
    // The columns come by position from SqlDasTransferenciasDoExtrato: code, description, value.
    // The code is trimmed before masking, since the mask divides it by position.
    for (; !Transferencia.eof(); Transferencia.next())
        lados.push_back({CentroComMascara(Transferencia.field(0).asString().trimmed()), Transferencia.field(1).asString(),
                         Transferencia.field(2).asFloat()});
    Transferencia.close();
    return HistoricoComTransferencias(historico, Extrato.fieldByName(QStringLiteral("Valor")).asFloat(), lados);
}

// Throws unless the company's option is exactly 'S'. A missing data module or an empty PEMPRESA
// counts as switched off, so the statement is refused in these cases too.
void VerificarSaldoPorCentroCusto()
{
    // read from the company each time: the option may have just been switched on
    bool usar = false;
    if (ModuloDados) {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setLockType(db::LockType::ReadOnly);
        p.setSql(QStringLiteral("select UsarSaldoPorCentroCusto from PEMPRESA"));
        p.open();
        usar = !p.eof() && p.field(0).asString().trimmed() == u"S";
    }
    if (!usar)
        throw EErro(QString::fromUtf8("O Tessela não está configurado para calcular saldo para Centro de Custo, ir em 'Banco de Dados/Opções' "
                                      "na guia 'Financeiro' e marcar a opção 'Calcular saldo para Centro de Custo'"));
}

TExtratoCentroCusto::TExtratoCentroCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ExtratoCentroCusto"));
    setWindowTitle(QStringLiteral("Extrato por Centro de Custo"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoExtrato"));
    auto *grade = new QGridLayout(painel);
    if (ModuloDados) {
        qryCentroCusto.setConnection(&ModuloDados->Empresa);
        qryCentroCusto.setLockType(db::LockType::ReadOnly);
        qryCentroCusto.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by A09_DESCST"));
        // Has to be open before the next call, which fills the list from it.
        qryCentroCusto.open();
    }
    const TCodigoComLista centro = CodigoComLista(painel, QStringLiteral("edtCCusto"), QStringLiteral("cbxCCusto"), qryCentroCusto);
    edtCCusto = centro.Codigo;
    cbxCCusto = centro.Lista;
    grade->addWidget(new QLabel(QStringLiteral("Centro de Custo:"), painel), 0, 0);
    grade->addWidget(edtCCusto, 0, 1);
    grade->addWidget(cbxCCusto, 0, 2);
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataInicial = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataFinal"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal->setDate(hoje);
    lp->addWidget(new QLabel(QStringLiteral("De:"), grbPeriodo), 0, 0);
    lp->addWidget(edtDataInicial, 0, 1);
    lp->addWidget(new QLabel(QString::fromUtf8("Até:"), grbPeriodo), 0, 2);
    lp->addWidget(edtDataFinal, 0, 3);
    grade->addWidget(grbPeriodo, 1, 0, 1, 3);
    cbxMostrarTransferencias = new QCheckBox(QStringLiteral("Mostrar destino/origem das transferências"), painel);
    cbxMostrarTransferencias->setObjectName(QStringLiteral("cbxMostrarTransferencias"));
    grade->addWidget(cbxMostrarTransferencias, 2, 0, 1, 3);
    GuardarTexto(Memoria, edtCCusto);
    GuardarData(Memoria, edtDataFinal);
    GuardarData(Memoria, edtDataInicial);
    // Anything other than "1" restores as unchecked.
    Memoria.addText(QStringLiteral("cbxMostrarTransferencias.Checked"),
                    [this] { return cbxMostrarTransferencias->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                    [this](const QString &v) { cbxMostrarTransferencias->setChecked(v == u"1"); });
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // The filter controls are hidden only after Inicializar, so that its setup cannot bring them
    // back, and the saved choices are restored last, over the defaults.
    Inicializar();
    // no field list and no filter of its own
    memFiltro->hide();
    cbxIgnorarFiltro->hide();
    btnFiltro->hide();
    RestaurarMemorias();
}

QString TExtratoCentroCusto::DescricaoDasOpcoes()
{
    const QString codigo = edtCCusto->text().trimmed();
    QString texto = QStringLiteral("Centro de Custo: ");
    // An empty code is described as all centres, and PassarParametros sends it to the procedure as
    // empty text.
    texto += codigo.isEmpty() ? QStringLiteral(" Todos") : CentroComMascara(codigo) + u' ' + DescricaoDoCentro(cbxCCusto, codigo);
    return texto + QString::fromUtf8("\nPeríodo: de ") + Curta(edtDataInicial->date()) + QString::fromUtf8(" até ") + Curta(edtDataFinal->date());
}

TVisualizacaoDeRelatorio *TExtratoCentroCusto::CriarTelaDeVisualizacao() { return new TExtratoCentroCustoVisualizacao(ui::mainWindow()); }

// Passes the transfers option to the preview before printing. The page model may lack the memo
// that the option writes to, so its presence is checked first and the user decides whether to go
// on.
void TExtratoCentroCusto::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TExtratoCentroCustoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    tela->MostrarTransferencias = cbxMostrarTransferencias->isChecked();
    // An object of that name is not enough: it must be a text memo, because the hook replaces a
    // memo's text.
    if (tela->MostrarTransferencias && !dynamic_cast<report::Memo *>(tela->Relatorio.findObject(QStringLiteral("detHistorico")))) {
        if (Perguntar(QString::fromUtf8("Você marcou a opção '") + cbxMostrarTransferencias->text()
                          + QString::fromUtf8("' que exige um campo texto na banda mestre do modelo com o nome 'detHistorico'. Este campo não foi "
                                              "encontrado portanto o relatório será emitido como se esta opção estivesse desmarcada. Continuar?"),
                      pbSimNao | pbSegundoBotaoPadrao)
            != rpSim)
            throw EAbort();
        tela->MostrarTransferencias = false;
    }
}

void TExtratoCentroCusto::PassarParametros()
{
    auto *tela = qobject_cast<TExtratoCentroCustoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    // The three values go to the stored procedure. The final date is sent as entered, at midnight,
    // without the extra day that PassarParametrosDoCentroDeCusto adds for its exclusive bound.
    tela->Extrato.paramByName(QStringLiteral("Conta")).setValue(edtCCusto->text().trimmed());
    tela->Extrato.paramByName(QStringLiteral("DataInicial")).setValue(QDateTime(edtDataInicial->date(), QTime(0, 0)));
    tela->Extrato.paramByName(QStringLiteral("DataFinal")).setValue(QDateTime(edtDataFinal->date(), QTime(0, 0)));
}

void AbrirExtratoCentroCusto(std::unique_ptr<TSolicitante> solicitante)
{
    // Checked first, so that when the option is off the exception leaves before any form is
    // created.
    VerificarSaldoPorCentroCusto();
    TAmpulheta ampulheta;
    MostrarForm(new TExtratoCentroCusto(ui::mainWindow(), std::move(solicitante)));
}

// Reads the mask from the company on every call and keeps no copy, so a changed mask takes effect
// at once. No data module or no row gives an empty mask, which leaves codes as they are.
QString MascaraDosCentrosDeCusto()
{
    if (!ModuloDados)
        return {};
    db::Dataset m;
    m.setConnection(&ModuloDados->Empresa);
    m.setSql(QStringLiteral("select MASCCCUSTO from PEMPRESA"));
    m.open();
    return m.eof() ? QString() : m.field(0).asString().trimmed();
}

// Splits the code by the levels found in the mask. With either of them empty there is nothing to
// divide, and the code comes back as it was.
QString CentroComMascara(const QString &codigo, const QString &mascara)
{
    return codigo.isEmpty() || mascara.isEmpty() ? codigo : DividirCodigo(ObterNiveis(mascara), codigo);
}

QString CentroComMascara(const QString &codigo)
{
    // The empty code is answered first, which spares a query. Code that already holds the mask can
    // call the two-argument form and avoid reading it again for each centre.
    return codigo.isEmpty() ? codigo : CentroComMascara(codigo, MascaraDosCentrosDeCusto());
}

} // namespace sf
