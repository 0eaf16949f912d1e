/*
 * Builds the selection window, turns its filters into one SQL statement, fills the list from it
 * and hands the marked rows to the settlement windows. The filter boxes are read twice:
 * MontarPesquisa decides which lines of the statement stay, and Pesquisar binds values to the
 * parameters in those lines, so both must judge a box empty in the same way. Pesquisar stores
 * table name, key and value in the row's item data; Marcados and InformarSituacao work from that
 * data and not from the shown text. After a settlement the list is searched again, and a result
 * message goes in after that search because Pesquisar writes its own text to the same label.
 */
#include "Quitacao/MontarQuitacao.h"

#include "Quitacao/PartesDaSelecao.h"
#include "Quitacao/QuitacaoAutomatica.h"
#include "Quitacao/QuitacaoIndividual.h"
#include "Quitacao/QuitacaoLancamentoUnico.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The message in Pesquisar has the number 1000 written out in its text, so a change here needs the
// same change there.
constexpr int kMaximoDeLinhas = 1000;

// The order must match the headings passed to MontarListaDaSelecao in the constructor, since the
// cells are filled by these numbers.
enum Coluna { cHistorico, cNumint, cVencimento, cDocumento, cValor, cConta };

// The lines that a filter left empty are blanked, never removed, so the line numbers hold; the
// instalments' lines are the documents' ones plus kParcela.
enum Linha {
    // These are positions in the ModeloDaPesquisa list, counted from 0 by list element; adjacent
    // string literals with no comma between them are one element. Adding or removing an element
    // above a line moves its number.
    lDataIni = 3,
    lDataFim = 4,
    lDataDia = 5,
    lCadastro = 6,
    lNumint = 7,
    lCoddoc = 8,
    lNumdoc = 9,
    lSerdoc = 10,
    lFilial = 11,
    lLocal = 12,
    lAutorizacao = 13,
    lLocaisDoOperador = 14,
};
// The document half starts at element 0 and the instalment half at element 16, right after "union
// all" at 15. The start date line is therefore 3 and 19, and the operator's places 14 and 30. Both
// halves must keep the same lines in the same order.
constexpr int kParcela = 16;

// A date box shows its mask's separators when empty.
bool Vazia(const QLineEdit *e)
{
    // An untouched date mask leaves slashes and blanks, which reduce to nothing here. A half-typed
    // date such as "05/  /" still counts as filled.
    QString t = e->text();
    t.remove(u'/');
    return t.trimmed().isEmpty();
}

// A list of codes typed as "001, 002" (or with ";"), each one a parameter of its own.
QStringList Codigos(const QString &texto)
{
    // SkipEmptyParts drops the gap in "001,,002" and the trim test drops parts made of blanks, so
    // "001, ;002" gives 001 and 002. Leading zeros survive because the codes stay text. An empty
    // result means no filter to the callers.
    QStringList codigos;
    for (const QString &c : texto.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            codigos << c.trimmed();
    return codigos;
}

// Writes the names and not the codes: "docpag.filial", "FILIAL" and 2 give "and docpag.filial in
// (:FILIAL0, :FILIAL1)". Pesquisar binds the same names, counting from 0. With zero codes the
// result would be "in ()", which is not valid SQL, so the callers test for an empty list first.
QString CondicaoDaLista(const QString &coluna, const char *prefixo, int quantos)
{
    QStringList nomes;
    for (int i = 0; i < quantos; ++i)
        nomes << QStringLiteral(":%1%2").arg(QString::fromLatin1(prefixo)).arg(i);
    return QStringLiteral("and %1 in (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
}

}

// The two halves return the same ten columns in the same order, as the union needs. TipoTabela
// tells a document (U) from an instalment (V), and Chave is the key in that row's own table:
// numint for a document, id for an instalment.
const QStringList &TMontarQuitacao::ModeloDaPesquisa()
{
    // A null or blank sitpgto counts as 'P', open. Outside an invoice, a row with retained taxes
    // is listed only if its value equals valorlcto: with 50 retained, valorlcto 1000 and valor 950
    // it is left out. The date tests include both ends: datediff(day, datavenc, DATAINI) is 0 for
    // a row due on the first day and negative for later ones. The final order is by position, due
    // date and then internal number, because it applies to the whole union.
    static const QStringList modelo{
        "select 'U' as TipoTabela, docpag.numint as Chave, docpag.numint, docpag.datavenc, docpag.coddoc, docpag.numdoc, docpag.serdoc, "
        "docpag.valor, docpag.codconta, docpag.historico",
        "from docpag",
        "where coalesce(nullif(rtrim(docpag.sitpgto),''),'P')='P' and docpag.valor > 0 and coalesce(docpag.Tipo,'') <> 'Previsão' and not "
        "(docpag.fatura is null and coalesce(docpag.pisretido,0)+coalesce(docpag.csllretida,0)+coalesce(docpag.cofinsretida,0)>0 and "
        "docpag.valor<>docpag.valorlcto)",
        "and datediff(day,docpag.datavenc,:DATAINI)<=0",
        "and datediff(day,docpag.datavenc,:DATAFIN)>=0",
        "and datediff(day,docpag.datavenc,:DATADIA)=0",
        "and docpag.fornecedor=:FORNECEDOR",
        "and docpag.numint=:NUMINT",
        "and docpag.coddoc=:CODDOC",
        "and docpag.numdoc=:NUMDOC",
        "and docpag.serdoc=:SERDOC",
        "/*Linha 11 Filial*/",
        "/*Linha 12 Locais*/",
        "/*Linha 13 Autorização*/",
        "/*Linha 14 Locais do operador*/",
        "union all",
        "select 'V' as TipoTabela, docpagvc.id as Chave, docpagvc.numint, docpagvc.datavenc, docpag.coddoc, docpag.numdoc, docpag.serdoc, docpagvc.valor, docpag.codconta, rtrim(coalesce(rtrim(docpag.historico),'')+' '+coalesce(docpagvc.historico,'')) as historico",
        "from docpagvc inner join docpag on docpag.numint = docpagvc.numint",
        "where coalesce(nullif(rtrim(docpagvc.sitpgto),''),'P')='P' and not (docpag.fatura is null and "
        "coalesce(docpag.pisretido,0)+coalesce(docpag.csllretida,0)+coalesce(docpag.cofinsretida,0)>0 and docpagvc.valor<>docpag.valorlcto)",
        "/*Linha 18*/and datediff(day,docpagvc.datavenc,:DATAINI)<=0",
        "/*Linha 19*/and datediff(day,docpagvc.datavenc,:DATAFIN)>=0",
        "/*Linha 20*/and datediff(day,docpagvc.datavenc,:DATADIA)=0",
        "/*Linha 21*/and docpag.fornecedor=:FORNECEDOR",
        "/*Linha 22*/and docpagvc.numint=:NUMINT",
        "/*Linha 23*/and docpag.coddoc=:CODDOC",
        "/*Linha 24*/and docpag.numdoc=:NUMDOC",
        "/*Linha 25*/and docpag.serdoc=:SERDOC",
        "/*Linha 26 Filial*/",
        "/*Linha 27 Locais*/",
        "/*Linha 29 Autorização*/",
        "/*Linha 30 Locais do operador*/",
        "order by 4, 3",
    };
    return modelo;
}

// The widgets must all exist before the last two calls and before a signal reaches
// InformarSituacao or MontarPesquisa, which use the member pointers without testing them.
TMontarQuitacao::TMontarQuitacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarQuitacao"));
    setWindowTitle(QStringLiteral("Contas para quitação: Seleção"));
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(MontarLadoDasContas(this, rdbContasPagar, rdbContasReceber));
    // A local bundle of pointers that MontarDatasDaSelecao fills; the members copied from it below
    // are what the rest of the class reads.
    TDatasDaSelecao datas;
    topo->addWidget(MontarDatasDaSelecao(this, QStringLiteral("Vencimento"), datas));
    rdbHoje = datas.Hoje;
    rdbEscolherData = datas.Dia;
    edtEscolherData = datas.DataDia;
    rdgPeriodo = datas.Periodo;
    edtDataini = datas.Inicio;
    edtDatafim = datas.Fim;

    auto *cadastro = new QFormLayout;
    // Creates a box, stores it in the member passed by reference and adds it to the form. A length
    // of 0 sets no limit, which the branch and place lists need.
    const auto campo = [this](QFormLayout *f, QLineEdit *&e, const char *nome, const QString &rotulo, int tamanho, bool maiusculas = false) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (maiusculas)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                // setText does not emit textEdited, so this handler does not call itself. The
                // comparison avoids a needless setText, which would move the cursor to the end.
                if (t != t.toUpper())
                    e->setText(t.toUpper());
            });
        f->addRow(rotulo, e);
    };
    TCadastroDaSelecao partes;
    MontarCadastroDaSelecao(this, cadastro, partes);
    edtNumero = partes.Numero;
    edtNome = partes.Nome;
    edtCGCCPF = partes.CGCCPF;
    topo->addLayout(cadastro);
    auto *documento = new QFormLayout;
    campo(documento, edtNumint, "edtNumint", QStringLiteral("Número interno:"), 6);
    campo(documento, edtCoddoc, "edtCoddoc", QStringLiteral("Código:"), 3, true);
    // Takes the code box as an argument, so it has to come after the call that creates edtCoddoc.
    cbxCoddoc = MontarTiposDeDocumento(this, edtCoddoc);
    documento->addRow(QString(), cbxCoddoc);
    campo(documento, edtNumdoc, "edtNumdoc", QStringLiteral("Número:"), 20);
    campo(documento, edtSerdoc, "edtSerdoc", QStringLiteral("Série:"), 3, true);
    campo(documento, edtFilial, "edtFilial", QStringLiteral("Filiais:"), 0);
    campo(documento, edtLocal, "edtLocal", QStringLiteral("Locais:"), 0);
    topo->addLayout(documento);
    // The internal number is the only filter when given.
    connect(edtNumint, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Disabled boxes keep their text and come back with it when the number is erased.
        // MontarPesquisa applies the same trimmed test, so what is left in them does not reach the
        // search. The payable and receivable buttons stay enabled because they still choose the
        // tables.
        const bool livre = t.trimmed().isEmpty();
        for (QWidget *w : std::initializer_list<QWidget *>{rdbHoje, rdbEscolherData, edtEscolherData, rdgPeriodo, edtDataini, edtDatafim, edtNumero,
                                                          edtNome, edtCGCCPF, edtCoddoc, cbxCoddoc, edtNumdoc, edtSerdoc, edtFilial, edtLocal})
            w->setEnabled(livre);
    });
    layout->addLayout(topo);

    auto *botoes = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefault(true);
    btnQuitar = new QPushButton(QStringLiteral("Quitar..."), this);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    btnQuitarParcialmente = new QPushButton(QStringLiteral("Quitar parcialmente..."), this);
    btnQuitarParcialmente->setObjectName(QStringLiteral("btnQuitarParcialmente"));
    chkQAutomatica = new QCheckBox(QStringLiteral("Quitar automaticamente"), this);
    chkQAutomatica->setObjectName(QStringLiteral("chkQAutomatica"));
    chkLancarBcoUnico = new QCheckBox(QStringLiteral("Lançamento bancário único"), this);
    chkLancarBcoUnico->setObjectName(QStringLiteral("chkLancarBcoUnico"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnPesquisar, btnQuitar, btnQuitarParcialmente, chkQAutomatica, chkLancarBcoUnico})
        botoes->addWidget(w);
    botoes->addStretch();
    layout->addLayout(botoes);

    lstDocs = MontarListaDaSelecao(this, {QStringLiteral("Histórico"), QStringLiteral("N° Interno"), QStringLiteral("Vencimento"), QStringLiteral("Documento"),
                              QStringLiteral("Valor"), QStringLiteral("Conta")});
    layout->addWidget(lstDocs, 1);

    auto *rodape = new QHBoxLayout;
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    rodape->addWidget(lblSituacao, 1);
    rodape->addWidget(lblTotal);
    layout->addLayout(rodape);
    resize(820, 460);

    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarQuitacao::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnQuitar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarQuitacao::btnQuitarClick"), [this] { btnQuitarClick(); }));
    connect(btnQuitarParcialmente, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarQuitacao::pupQuitarParcialmenteClick"), [this] { QuitarParcialmente(); }));
    connect(lstDocs, &QTreeWidget::itemSelectionChanged, this, [this] { InformarSituacao(); });
    InicializarCustomizacao();
    // Called without text, it sets the total to zero rows and disables the partial settlement
    // button until one row is marked.
    InformarSituacao();
}

bool TMontarQuitacao::Receber() const
{
    return rdbContasReceber->isChecked();
}

// Called twice per search: MontarPesquisa takes the condition and Pesquisar binds the parameters,
// so both calls must give the same result. The column is written with a lower-case "docpag"
// because the replacement for receivables is case-sensitive and has to find it.
TRestricaoSQL TMontarQuitacao::RestricaoDosLocais() const
{
    TListaRestricao lista;
    return MontarRestricaoOperador(lista, {}, QStringLiteral("docpag.LOCAL"), troLocal);
}

QString TMontarQuitacao::MontarPesquisa() const
{
    // Works on a copy, so the shared model keeps its lines for the next search.
    QStringList linhas = ModeloDaPesquisa();
    // Blanks a filter in both halves at once; clearing just one would leave documents and
    // instalments filtered differently.
    const auto limpar = [&linhas](int linha) {
        linhas[linha].clear();
        linhas[linha + kParcela].clear();
    };
    const bool porNumint = !edtNumint->text().trimmed().isEmpty();
    if (porNumint) {
        // Leaves the internal number as the typed filter. The authorization and operator's places
        // lines are not in this list, since they are set further down for either kind of search.
        for (int l : {lDataIni, lDataFim, lDataDia, lCadastro, lCoddoc, lNumdoc, lSerdoc, lFilial, lLocal})
            limpar(l);
    } else {
        limpar(lNumint);
        // The period uses the start and end lines, and an empty end leaves that side open; with
        // both empty no due date limit remains. "Hoje" and the chosen day share the DATADIA line,
        // and Pesquisar decides which date goes into it.
        if (rdgPeriodo->isChecked()) {
            limpar(lDataDia);
            if (Vazia(edtDataini))
                limpar(lDataIni);
            if (Vazia(edtDatafim))
                limpar(lDataFim);
        } else {
            limpar(lDataIni);
            limpar(lDataFim);
        }
        // The party is filtered by its number alone; the name and CGC/CPF boxes do not enter the
        // statement.
        if (edtNumero->text().trimmed().isEmpty())
            limpar(lCadastro);
        if (edtCoddoc->text().trimmed().isEmpty())
            limpar(lCoddoc);
        if (edtNumdoc->text().trimmed().isEmpty())
            limpar(lNumdoc);
        if (edtSerdoc->text().trimmed().isEmpty())
            limpar(lSerdoc);
        // Branches and places are lists of codes, each one a parameter, never text in the statement.
        const QStringList filiais = Codigos(edtFilial->text()), locais = Codigos(edtLocal->text());
        // The same text serves both halves because the instalment half joins docpag and takes
        // branch and place from the document.
        linhas[lFilial] = filiais.isEmpty() ? QString() : CondicaoDaLista(QStringLiteral("docpag.filial"), "FILIAL", int(filiais.size()));
        linhas[lFilial + kParcela] = linhas[lFilial];
        linhas[lLocal] = locais.isEmpty() ? QString() : CondicaoDaLista(QStringLiteral("docpag.local"), "LOCAL", int(locais.size()));
        linhas[lLocal + kParcela] = linhas[lLocal];
    }
    // Authorization applies to payables alone, and the parameters are read again at each search.
    // With both settings off the two lines become empty.
    if (!Receber() && ModuloDados) {
        const TParametrosDaQuitacao par = LerParametrosDaQuitacao(ModuloDados->Empresa);
        QString documento, parcela;
        // An invoice with three destinations, two of them 'S', compares 3 with 2 and gives 'N', so
        // its rows are not listed. The count(*) > 0 test gives 'N' to an invoice with no
        // destinations as well. A document without an invoice is judged by its own SITAUTQUI.
        if (par.UsarAutorizacaoPgto) {
            // A document of an invoice is paid only when every destination of the invoice is.
            documento = QStringLiteral("and (case when docpag.fatura is null then docpag.SITAUTQUI else (select case when count(*) > 0 and "
                                       "count(*) = sum(case when o.SITAUTQUI = 'S' then 1 else 0 end) then 'S' else 'N' end from docpagof o "
                                       "where o.FATURA = docpag.fatura) end) = 'S'");
            parcela = documento;
        }
        // Added to the condition above, so with both settings on a row must pass both. Here an
        // instalment is judged by its own SITAUT and not by its document's.
        if (par.UsarAutorizacaoParcelas) {
            documento += QStringLiteral(" and docpag.SITAUT='S'");
            parcela += QStringLiteral(" and docpagvc.SITAUT='S'");
        }
        linhas[lAutorizacao] = documento;
        linhas[lAutorizacao + kParcela] = parcela;
    }
    // The operator's permitted places hold whatever else was typed, the internal number too.
    const QString locais = RestricaoDosLocais().Condicao;
    // An empty condition adds no place limit; otherwise the same condition on the document's LOCAL
    // goes into both halves.
    linhas[lLocaisDoOperador] = locais.isEmpty() ? QString() : QStringLiteral("and ") + locais;
    linhas[lLocaisDoOperador + kParcela] = linhas[lLocaisDoOperador];
    QString sql = linhas.join(u'\n');
    // Comes after the variable lines are in place, so their names change too: docpag.filial
    // becomes docrec.filial and docpagvc becomes docrecvc. Typed values are parameters and cannot
    // be altered by it. The party's parameter keeps the name FORNECEDOR, so Pesquisar binds it
    // alike for customers and suppliers.
    if (Receber()) {
        sql.replace(QStringLiteral("docpag"), QStringLiteral("docrec"));
        sql.replace(QStringLiteral(".fornecedor=:FORNECEDOR"), QStringLiteral(".cliente=:FORNECEDOR"));
    }
    return sql;
}

void TMontarQuitacao::Pesquisar()
{
    TAmpulheta ampulheta;
    db::Dataset docs(QStringLiteral("qryDocs"));
    docs.setConnection(&ModuloDados->Empresa);
    docs.setLockType(db::LockType::ReadOnly);
    docs.setSql(MontarPesquisa());
    PassarParametrosDaRestricao(docs, RestricaoDosLocais());
    // A name missing from the statement is skipped. This lets the code below set values without
    // repeating the tests for blank filters: an empty party box yields 0, but its line was
    // blanked, so there is no FORNECEDOR to receive it.
    const auto parametro = [&docs](const char *nome, const QVariant &valor) {
        if (db::Param *p = docs.findParam(QString::fromLatin1(nome)))
            p->setValue(valor);
    };
    if (!edtNumint->text().trimmed().isEmpty()) {
        // Text that is not a number becomes 0 here, so the search is then for internal number 0.
        parametro("NUMINT", edtNumint->text().trimmed().toInt());
    } else {
        // Today's date comes from ObterDataServidor and not from the workstation's clock. The time
        // of day has no effect, since the statement compares whole days.
        if (rdbHoje->isChecked())
            parametro("DATADIA", ModuloDados->ObterDataServidor().startOfDay());
        else if (rdbEscolherData->isChecked())
            parametro("DATADIA", LerData(edtEscolherData->text()).startOfDay());
        if (rdgPeriodo->isChecked() && !Vazia(edtDataini))
            parametro("DATAINI", LerData(edtDataini->text()).startOfDay());
        if (rdgPeriodo->isChecked() && !Vazia(edtDatafim))
            parametro("DATAFIN", LerData(edtDatafim->text()).startOfDay());
        parametro("FORNECEDOR", edtNumero->text().trimmed().toInt());
        parametro("CODDOC", edtCoddoc->text().trimmed());
        if (const std::optional<int> numero = NumeroDoDocumentoDaSelecao(edtNumdoc))
            parametro("NUMDOC", *numero);
        parametro("SERDOC", edtSerdoc->text().trimmed());
        const QStringList filiais = Codigos(edtFilial->text()), locais = Codigos(edtLocal->text());
        // Codigos splits the same text as in MontarPesquisa, so the count and the numbering match
        // the names written there. A code typed twice gets two parameters, which does no harm
        // inside "in".
        for (int i = 0; i < filiais.size(); ++i)
            parametro(QStringLiteral("FILIAL%1").arg(i).toLatin1().constData(), filiais[i]);
        for (int i = 0; i < locais.size(); ++i)
            parametro(QStringLiteral("LOCAL%1").arg(i).toLatin1().constData(), locais[i]);
    }
    docs.open();
    // Cleared after the query has opened, so an exception from open leaves the previous list on
    // screen.
    lstDocs->clear();
    int linhas = 0;
    bool cortado = false;
    const QString tabela = Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    for (docs.first(); !docs.eof(); docs.next()) {
        // Tested before a row is added, so exactly 1000 rows give no notice; a row 1001 is what
        // sets cortado.
        if (linhas == kMaximoDeLinhas) {
            cortado = true;
            break;
        }
        ++linhas;
        const auto v = [&](const char *c) { return docs.fieldByName(QString::fromLatin1(c)).value(); };
        auto *item = new QTreeWidgetItem(lstDocs);
        item->setText(cHistorico, v("historico").toString().trimmed());
        item->setText(cNumint, QString::number(v("numint").toInt()));
        item->setText(cVencimento, v("datavenc").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(cDocumento, QStringLiteral("%1 %2 - %3").arg(v("coddoc").toString().trimmed()).arg(v("numdoc").toInt()).arg(v("serdoc").toString().trimmed()).trimmed());
        item->setText(cValor, LocalDaSelecao().toString(v("valor").toDouble(), 'f', 2));
        item->setTextAlignment(cValor, Qt::AlignRight | Qt::AlignVCenter);
        // The code is shown as a number, so "0012" appears as 12; blank, zero or non-numeric text
        // leaves the cell empty.
        const int conta = v("codconta").toString().trimmed().toInt();
        item->setText(cConta, conta > 0 ? QString::number(conta) : QString());
        const bool parcela = v("TipoTabela").toString() == u"V";
        // Forms the table name that goes into the key: DOCPAG or DOCREC for a document, DOCPAGVC
        // or DOCRECVC for an instalment. It is fixed at search time, with the key beside it.
        item->setData(0, Qt::UserRole, parcela ? tabela + QStringLiteral("VC") : tabela);
        item->setData(0, Qt::UserRole + 1, v("Chave").toInt());
        // Kept as a number so that InformarSituacao can add it up without parsing the formatted
        // cell.
        item->setData(0, Qt::UserRole + 2, v("valor").toDouble());
    }
    if (cortado)
        MensagemInformacao(QStringLiteral("Apenas os primeiros 1000 documentos serão listados"));
    InformarSituacao(linhas == 0 ? QStringLiteral("Nenhum documento encontrado") : QStringLiteral("%1 documento(s) encontrado(s)").arg(linhas));
}

// Walks the list from top to bottom, so the order does not depend on the order of the clicks. The
// result holds copies of table name and key, which stay usable after Pesquisar destroys the items.
std::vector<TChaveQuitacao> TMontarQuitacao::Marcados() const
{
    std::vector<TChaveQuitacao> chaves;
    for (int i = 0; i < lstDocs->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lstDocs->topLevelItem(i);
        if (item->isSelected())
            chaves.push_back({item->data(0, Qt::UserRole).toString(), item->data(0, Qt::UserRole + 1).toInt()});
    }
    return chaves;
}

void TMontarQuitacao::InformarSituacao(const QString &texto)
{
    // The default argument is a null string and leaves the message as it is; an empty but non-null
    // string would erase it. Selection changes rely on this to update the total alone.
    if (!texto.isNull())
        lblSituacao->setText(texto);
    double total = 0;
    int quantidade = 0;
    for (QTreeWidgetItem *item : lstDocs->selectedItems()) {
        total += item->data(0, Qt::UserRole + 2).toDouble();
        ++quantidade;
    }
    lblTotal->setText(QStringLiteral("%1 selecionado(s): R$ %2").arg(quantidade).arg(LocalDaSelecao().toString(total, 'f', 2)));
    // Rows of 100.00 and 250.50 give two selected and 350.50, and the button is off; it is on for
    // exactly one row.
    btnQuitarParcialmente->setEnabled(quantidade == 1);
}

void TMontarQuitacao::btnQuitarClick()
{
    if (Marcados().empty()) {
        MensagemInformacao(QStringLiteral("Selecione os documentos a quitar"));
        return;
    }
    // The automatic mode wins when both boxes are checked, and the single bank entry is then
    // passed on to it as an option.
    if (chkQAutomatica->isChecked())
        QuitarAutomaticamente();
    else if (chkLancarBcoUnico->isChecked())
        QuitarComLancamentoUnico();
    else
        QuitarUmAUm();
}

void TMontarQuitacao::QuitarUmAUm()
{
    int quitados = 0;
    // The keys are collected once, before the first window opens, and the list is not refreshed
    // until the loop ends. A window that fails to build or is cancelled skips its own row and the
    // run goes on: three rows with the second cancelled count as 2.
    for (const TChaveQuitacao &chave : Marcados()) {
        TQuitacaoIndividual janela(this, chave);
        if (janela.FalhouCriacao)
            continue;
        if (ui::runModal(&janela) == QDialog::Accepted)
            ++quitados;
    }
    Pesquisar();
    InformarSituacao(quitados == 1 ? QStringLiteral("Foi quitado um documento") : QStringLiteral("Foram quitados %1 documentos").arg(quitados));
}

void TMontarQuitacao::QuitarAutomaticamente()
{
    TJanelaQuitacaoAutomatica janela(this, Marcados(), Receber(), chkLancarBcoUnico->isChecked());
    // Cancelling leaves both the list and the selection as they were.
    if (janela.FalhouCriacao || ui::runModal(&janela) != QDialog::Accepted)
        return;
    // The window gathers the choices and the work is done here, after it closes; the object must
    // live on because Relatorio is asked for the text after the new search.
    const TResultadoAutomatico r = janela.Executar();
    Pesquisar();
    InformarSituacao(janela.Relatorio(r));
}

void TMontarQuitacao::QuitarComLancamentoUnico()
{
    TQuitacaoLancamentoUnico janela(this, Marcados());
    // Unlike the automatic mode, nothing more is executed after acceptance; what follows refreshes
    // the list and reports the total and row count held by the window.
    if (janela.FalhouCriacao || ui::runModal(&janela) != QDialog::Accepted)
        return;
    const double total = janela.Total();
    Pesquisar();
    InformarSituacao(QStringLiteral("Foram quitados %1 documentos sob um lançamento bancário de R$ %2")
                         .arg(janela.Linhas.size())
                         .arg(LocalDaSelecao().toString(total, 'f', 2)));
}

void TMontarQuitacao::QuitarParcialmente()
{
    const auto marcados = Marcados();
    // The button is enabled for one row only, but the count is checked again because front() below
    // needs an element; the call inside puts the button back in step.
    if (marcados.size() != 1) {
        InformarSituacao();
        return;
    }
    // Copied before the dialog opens, and used for both the split and the settlement window, so
    // both act on the same row.
    const TChaveQuitacao chave = marcados.front();
    QDialog pergunta(this);
    pergunta.setObjectName(QStringLiteral("PedeValorQuitacaoParcial"));
    pergunta.setWindowTitle(QStringLiteral("Quitação parcial"));
    auto *layout = new QFormLayout(&pergunta);
    auto *info = new QLabel(lstDocs->selectedItems().front()->text(cHistorico) + QStringLiteral(" - Valor de R$ ") +
                                lstDocs->selectedItems().front()->text(cValor),
                            &pergunta);
    info->setObjectName(QStringLiteral("lblDocInfo"));
    layout->addRow(info);
    // Starts with the row's full value as shown in the list; LerValor reads the edited text back
    // after acceptance.
    auto *valor = new QLineEdit(lstDocs->selectedItems().front()->text(cValor), &pergunta);
    valor->setObjectName(QStringLiteral("edtNovoValor"));
    layout->addRow(QStringLiteral("Novo valor:"), valor);
    auto *botoes = new QDialogButtonBox(&pergunta);
    QPushButton *ok = botoes->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, &pergunta, [&pergunta] {
        ui::setModalResult(&pergunta, QDialog::Accepted);
        pergunta.accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, &pergunta, [&pergunta] {
        ui::setModalResult(&pergunta, QDialog::Rejected);
        pergunta.reject();
    });
    layout->addRow(botoes);
    if (ui::runModal(&pergunta) != QDialog::Accepted)
        return;
    {
        // The block ends the guard's life before the settlement window opens, so no transaction is
        // held while the operator works there. An exception in the split skips the commit.
        db::TransactionGuard transacao(ModuloDados->Empresa);
        DividirParaQuitacaoParcial(ModuloDados->Empresa, chave, LerValor(valor->text()));
        transacao.commit();
    }
    // The split stays whatever the operator does in the settlement window.
    TQuitacaoIndividual janela(this, chave);
    if (!janela.FalhouCriacao)
        ui::runModal(&janela);
    // Runs even if the settlement window failed or was cancelled, because the split has already
    // changed the rows.
    Pesquisar();
}

void AbrirMontarQuitacao(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // The main window becomes the parent, and ownership of the solicitante moves into the new
    // window.
    MostrarForm(new TMontarQuitacao(ui::mainWindow(), std::move(solicitante)));
}
