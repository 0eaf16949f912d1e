/*
 * Lets the operator search for settled documents and instalments, on the paying or the receiving
 * side, and reverse the settlement of the marked ones. The search text is written for the paying
 * side and turned into the receiving one by replacing table names. Each listed row carries a table
 * name and a key, which Marcados collects and the confirmation dialog uses to read the record
 * again. The dialog also performs the reversal, in one transaction per document, so a failure in
 * one leaves the others as they are. Afterwards the search runs again and the count of reversals
 * replaces its message.
 */
#include "Quitacao/MontarEstornoQuitacao.h"

#include "Quitacao/PartesDaSelecao.h"
#include "Quitacao/QuitacaoIndividual.h"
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

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Positions in the list, in the order of the titles given to MontarListaDaSelecao in the
// constructor; the two must change together.
enum ColunaDoEstorno { eHistorico, eNumint, eVencimento, eQuitacao, eDocumento, eValor, eConta };

}

// Puts the window together, partly from shared helpers and partly here. No search runs until the
// operator asks for one.
TMontarEstornoQuitacao::TMontarEstornoQuitacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarEstornoQuitacao"));
    setWindowTitle(QStringLiteral("Estorno da quitação: Seleção"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(MontarLadoDasContas(this, rdbContasPagar, rdbContasReceber));
    // The helper returns its widgets in this local structure. Only the pointers are copied to the
    // members, so the structure may go away when the constructor ends.
    TDatasDaSelecao datas;
    topo->addWidget(MontarDatasDaSelecao(this, QStringLiteral("Data de quitação"), datas));
    rdbHoje = datas.Hoje;
    rdbEscolherData = datas.Dia;
    edtEscolherData = datas.DataDia;
    rdgPeriodo = datas.Periodo;
    edtDataini = datas.Inicio;
    edtDatafim = datas.Fim;
    auto *cadastro = new QFormLayout;
    TCadastroDaSelecao partes;
    MontarCadastroDaSelecao(this, cadastro, partes);
    edtNumero = partes.Numero;
    edtNome = partes.Nome;
    edtCGCCPF = partes.CGCCPF;
    topo->addLayout(cadastro);
    auto *documento = new QFormLayout;
    // Creates one document box, stores it in the member passed by reference and adds its row. The
    // upper case handler captures the pointer itself by value, so it remains valid after this
    // call. Its setText does not emit textEdited, so it does not run itself again.
    const auto campo = [&](QLineEdit *&e, const char *nome, const QString &rotulo, int tamanho, bool maiusculas) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        if (maiusculas)
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                if (t != t.toUpper())
                    e->setText(t.toUpper());
            });
        documento->addRow(rotulo, e);
    };
    campo(edtNumint, "edtNumint", QStringLiteral("Número interno:"), 6, false);
    campo(edtCoddoc, "edtCoddoc", QStringLiteral("Código:"), 3, true);
    // Needs edtCoddoc to exist already; before the call above the member could still be null.
    cbxCoddoc = MontarTiposDeDocumento(this, edtCoddoc);
    documento->addRow(QString(), cbxCoddoc);
    campo(edtNumdoc, "edtNumdoc", QStringLiteral("Número:"), 12, false);
    campo(edtSerdoc, "edtSerdoc", QStringLiteral("Série:"), 2, true);
    // The document's boxes give way to the internal number.
    connect(edtNumint, &QLineEdit::textChanged, this, [this](const QString &t) {
        const bool livre = t.trimmed().isEmpty();
        // The texts are erased as well as disabled, so the search finds these boxes empty and
        // drops their conditions. Dates, registration and permitted places still apply along with
        // the internal number. Erasing the number enables the boxes again but does not restore
        // their texts.
        for (QLineEdit *e : {edtCoddoc, edtNumdoc, edtSerdoc}) {
            if (!livre && !e->text().isEmpty())
                e->clear();
            e->setEnabled(livre);
        }
        cbxCoddoc->setEnabled(livre);
    });
    topo->addLayout(documento);
    layout->addLayout(topo);
    auto *botoes = new QHBoxLayout;
    btnEstornar = new QPushButton(QStringLiteral("Estornar..."), this);
    btnEstornar->setObjectName(QStringLiteral("btnEstornar"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setDefault(true);
    botoes->addWidget(btnEstornar);
    botoes->addWidget(btnPesquisar);
    botoes->addStretch();
    layout->addLayout(botoes);
    lstDocs = MontarListaDaSelecao(this, {QStringLiteral("Histórico"), QStringLiteral("N° Interno"), QStringLiteral("Vencimento"), QStringLiteral("Quitação"),
                              QStringLiteral("Documento"), QStringLiteral("Valor"), QStringLiteral("Conta")});
    layout->addWidget(lstDocs, 1);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    layout->addWidget(lblSituacao);
    resize(820, 460);
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEstornoQuitacao::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnEstornar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEstornoQuitacao::btnEstornarClick"), [this] { btnEstornarClick(); }));
    // A list never outlives a change of side.
    connect(rdbContasReceber, &QRadioButton::toggled, this, [this] {
        // Listening to one radio button is enough, because toggled fires both when it is checked
        // and when it is unchecked.
        lstDocs->clear();
        lblSituacao->clear();
    });
    InicializarCustomizacao();
}

// The side in force: true works on docrec, false on docpag. It is read from the radio button each
// time, so the search text and the table names stored in the rows agree within one search.
bool TMontarEstornoQuitacao::Receber() const
{
    return rdbContasReceber->isChecked();
}

namespace {

// The most rows listed by one search. The messages in Pesquisar spell the number out, so they have
// to change with it.
constexpr int kMaximoDoEstorno = 1000;

// The lines a filter left empty are blanked, never removed; the instalments' lines are the
// documents' ones plus kParcelaDoEstorno.
enum LinhaDoEstorno { leInicio = 3, leFim = 4, leCadastro = 5, leNumint = 6, leCoddoc = 7, leNumdoc = 8, leSerdoc = 9, leLocais = 10 };
// For example leInicio is 3 and its twin is element 15, the number also written in that line's SQL
// comment. A line added to either half moves these values.
constexpr int kParcelaDoEstorno = 12;

}

// Called twice per search, once for the condition text and once for its parameters, and the two
// results have to match. The column is written with docpag in lower case so that the replacement
// for the receiving side reaches it too.
TRestricaoSQL TMontarEstornoQuitacao::RestricaoDosLocais() const
{
    TListaRestricao lista;
    return MontarRestricaoOperador(lista, {}, QStringLiteral("docpag.LOCAL"), troLocal);
}

// Returns the search text with the unused conditions blanked, and sets no values; Pesquisar binds
// them afterwards. The first half lists documents, marked 'U' with numint as Chave, and the second
// lists instalments, marked 'V' with their own id as Chave.
QString TMontarEstornoQuitacao::MontarPesquisa() const
{
    // The NOT IN drops a row whose NUMINT is among the documents of the same FATURA that have
    // SITPGTO 'T' on themselves or on an instalment. The final order goes by position, 6 being
    // datapgto and 3 numint, so both halves must keep their columns in the same places.
    QStringList linhas{
        "select 'U' as TipoTabela, docpag.numint as Chave, docpag.numint, docpag.historico, docpag.datavenc, docpag.datapgto, docpag.coddoc, docpag.numdoc, docpag.serdoc, docpag.valor, diario.codconta",
        "from docpag left outer join diario on docpag.numlanbco = diario.numlan",
        "where docpag.sitpgto='Q' and coalesce(docpag.tipo,'') <> 'Desconto' and docpag.NUMINT NOT IN (SELECT d.numint FROM docpag d LEFT OUTER JOIN docpagvc v ON d.NUMINT=v.NUMINT WHERE d.FATURA=docpag.FATURA AND (v.SITPGTO = 'T' OR d.SITPGTO = 'T'))",
        "and datediff(day,docpag.datapgto,:DATAINI)<=0",
        "and datediff(day,docpag.datapgto,:DATAFIN)>=0",
        "and docpag.fornecedor=:FORNECEDOR",
        "and docpag.numint=:NUMINT",
        "and docpag.coddoc=:CODDOC",
        "and docpag.numdoc=:NUMDOC",
        "and docpag.serdoc=:SERDOC",
        "/*Linha 10 Acesso a local*/",
        "union all",
        "select 'V' as TipoTabela, docpagvc.id as Chave, docpagvc.numint, rtrim(coalesce(rtrim(docpag.historico),'')+' '+coalesce(docpagvc.historico,'')) as historico, docpagvc.datavenc, docpagvc.datapgto, docpagvc.coddoc, docpagvc.numdoc, docpagvc.serdoc, docpagvc.valor, diario.codconta",
        "from docpagvc inner join docpag on docpag.numint = docpagvc.numint left outer join diario on docpagvc.numlanbco = diario.numlan",
        "where docpagvc.sitpgto='Q' and docpagvc.NUMINT NOT IN (SELECT d.numint FROM docpag d LEFT OUTER JOIN docpagvc v ON d.NUMINT=v.NUMINT WHERE d.FATURA=docpag.FATURA AND (v.SITPGTO = 'T' OR d.SITPGTO = 'T'))",
        "/*Linha 15*/and datediff(day,docpagvc.datapgto,:DATAINI)<=0",
        "/*Linha 16*/and datediff(day,docpagvc.datapgto,:DATAFIN)>=0",
        "/*Linha 17*/and docpag.fornecedor=:FORNECEDOR",
        "/*Linha 18*/and docpagvc.numint=:NUMINT",
        "/*Linha 19*/and docpagvc.coddoc=:CODDOC",
        "/*Linha 20*/and docpagvc.numdoc=:NUMDOC",
        "/*Linha 21*/and docpagvc.serdoc=:SERDOC",
        "/*Linha 22 Acesso a local*/",
        "order by 6, 3",
    };
    const auto limpar = [&linhas](int l) {
        linhas[l].clear();
        linhas[l + kParcelaDoEstorno].clear();
    };
    // A box left with nothing but slashes and spaces counts as empty. Pesquisar applies the same
    // test to the dates, so a blanked line and a missing value go together.
    const auto vazia = [](const QLineEdit *e) {
        QString t = e->text();
        t.remove(u'/');
        return t.trimmed().isEmpty();
    };
    // Only the period can lack an end. For today or a chosen day both lines stay and receive the
    // same date: with the 10th in both, <= 0 and >= 0 together let only the 10th through.
    if (rdgPeriodo->isChecked()) {
        if (vazia(edtDataini))
            limpar(leInicio);
        if (vazia(edtDatafim))
            limpar(leFim);
    }
    // From here on, each box left empty removes its condition from both halves.
    if (edtNumero->text().trimmed().isEmpty())
        limpar(leCadastro);
    if (edtNumint->text().trimmed().isEmpty())
        limpar(leNumint);
    if (edtCoddoc->text().trimmed().isEmpty())
        limpar(leCoddoc);
    if (edtNumdoc->text().trimmed().isEmpty())
        limpar(leNumdoc);
    if (edtSerdoc->text().trimmed().isEmpty())
        limpar(leSerdoc);
    // The operator's permitted places hold whatever else was typed.
    const QString locais = RestricaoDosLocais().Condicao;
    // The instalments' half joins docpag, so the same condition on docpag.LOCAL serves both
    // halves. An empty condition must leave an empty line, as a lone "and" would break the SQL.
    linhas[leLocais] = locais.isEmpty() ? QString() : QStringLiteral("and ") + locais;
    linhas[leLocais + kParcelaDoEstorno] = linhas[leLocais];
    QString sql = linhas.join(u'\n');
    // Done on the joined text, after the places were inserted, so that their condition is
    // converted too. Replacing docpag also turns docpagvc into docrecvc. The match is
    // case-sensitive, so the table names above must stay in lower case. The parameter keeps the
    // name FORNECEDOR on both sides, and Pesquisar can bind it without asking which one is in
    // force.
    if (Receber()) {
        sql.replace(QStringLiteral("docpag"), QStringLiteral("docrec"));
        sql.replace(QStringLiteral(".fornecedor=:FORNECEDOR"), QStringLiteral(".cliente=:FORNECEDOR"));
    }
    return sql;
}

// Works out the dates, runs the text from MontarPesquisa and fills the list and the status label.
// It is called by the button and again after a run of reversals, each time with the filters as
// they stand then.
void TMontarEstornoQuitacao::Pesquisar()
{
    QDate inicio, fim;
    if (rdbHoje->isChecked())
        inicio = fim = ModuloDados->ObterDataServidor();
    else if (rdbEscolherData->isChecked())
        inicio = fim = LerData(edtEscolherData->text());
    else {
        // Gives a null date for an empty box, without passing it to LerData. The null date is then
        // not bound, and MontarPesquisa has already blanked its line.
        const auto data = [](const QLineEdit *e) {
            QString t = e->text();
            t.remove(u'/');
            return t.trimmed().isEmpty() ? QDate() : LerData(e->text());
        };
        inicio = data(edtDataini);
        fim = data(edtDatafim);
    }
    TAmpulheta ampulheta;
    db::Dataset docs(QStringLiteral("qryDocs"));
    docs.setConnection(&ModuloDados->Empresa);
    docs.setLockType(db::LockType::ReadOnly);
    docs.setSql(MontarPesquisa());
    // The condition text is already inside the SQL; this passes the parameters that belong to it.
    PassarParametrosDaRestricao(docs, RestricaoDosLocais());
    // A parameter whose line was blanked is not found and is passed over. That is why the calls
    // below need no test of their own: an empty edtNumero converts to 0, but :FORNECEDOR is then
    // not in the text.
    const auto parametro = [&docs](const char *nome, const QVariant &valor) {
        if (db::Param *p = docs.findParam(QString::fromLatin1(nome)))
            p->setValue(valor);
    };
    if (inicio.isValid())
        parametro("DATAINI", inicio.startOfDay());
    if (fim.isValid())
        parametro("DATAFIN", fim.startOfDay());
    parametro("FORNECEDOR", edtNumero->text().trimmed().toInt());
    parametro("NUMINT", edtNumint->text().trimmed().toInt());
    parametro("CODDOC", edtCoddoc->text().trimmed());
    if (const std::optional<int> numero = NumeroDoDocumentoDaSelecao(edtNumdoc))
        parametro("NUMDOC", *numero);
    parametro("SERDOC", edtSerdoc->text().trimmed());
    docs.open();
    lstDocs->clear();
    const QString tabela = Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    int linhas = 0;
    bool haMais = false;
    for (docs.first(); !docs.eof(); docs.next(), ++linhas) {
        // Tested before the row is added, so it takes a 1001st row to set haMais. Exactly 1000
        // rows end the loop by eof and give the normal message.
        if (linhas == kMaximoDoEstorno) {
            haMais = true;
            break;
        }
        const auto v = [&](const char *c) { return docs.fieldByName(QString::fromLatin1(c)).value(); };
        auto *item = new QTreeWidgetItem(lstDocs);
        item->setText(eHistorico, v("historico").toString().trimmed());
        item->setText(eNumint, QString::number(v("numint").toInt()));
        item->setText(eVencimento, v("datavenc").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(eQuitacao, v("datapgto").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        // The outer trimmed() removes the space left by an empty series: "NF", 123 and no series
        // give "NF 123".
        item->setText(eDocumento, QStringLiteral("%1 %2 %3").arg(v("coddoc").toString().trimmed()).arg(v("numdoc").toInt()).arg(v("serdoc").toString().trimmed()).trimmed());
        item->setText(eValor, LocalDaSelecao().toString(v("valor").toDouble(), 'f', 2));
        // The account comes from a left join with diario, so a settlement without a bank entry has
        // a null here. It converts to 0 and the cell is left blank.
        const int conta = v("codconta").toString().trimmed().toInt();
        item->setText(eConta, conta > 0 ? QString::number(conta) : QString());
        // The table and key that identify the record for the reversal: 'V' gives DOCPAGVC or
        // DOCRECVC with the instalment's id, otherwise DOCPAG or DOCREC with numint. Both parts
        // are needed, since an id and a numint may be the same number.
        item->setData(0, Qt::UserRole, v("TipoTabela").toString() == u"V" ? tabela + QStringLiteral("VC") : tabela);
        item->setData(0, Qt::UserRole + 1, v("Chave").toInt());
    }
    if (haMais) {
        MensagemAdvertencia(QStringLiteral("Apenas os primeiros 1000 documentos serão listados"));
        lblSituacao->setText(QStringLiteral("Mais de 1000 documentos foram encontrados, apenas 1000 estão listados"));
        return;
    }
    lblSituacao->setText(linhas == 0 ? QStringLiteral("Nenhum documento encontrado") : QStringLiteral("%1 documento(s) encontrado(s)").arg(linhas));
}

// Copies the keys of the marked rows in list order. They do not refer to the list items, so they
// outlast the clearing of the list.
std::vector<TChaveEstornoQuitacao> TMontarEstornoQuitacao::Marcados() const
{
    std::vector<TChaveEstornoQuitacao> chaves;
    for (int i = 0; i < lstDocs->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = lstDocs->topLevelItem(i); item->isSelected())
            chaves.push_back({item->data(0, Qt::UserRole).toString(), item->data(0, Qt::UserRole + 1).toInt()});
    return chaves;
}

// Asks about each marked document in turn and reverses those confirmed. "Não" goes on to the next
// document, Cancelar ends the run, and what was already reversed stays so.
void TMontarEstornoQuitacao::btnEstornarClick()
{
    const auto marcados = Marcados();
    if (marcados.empty()) {
        MensagemInformacao(QStringLiteral("Selecione os documentos a estornar"));
        return;
    }
    int estornados = 0;
    for (const TChaveEstornoQuitacao &chave : marcados) {
        // The last argument shows the Cancelar button. It depends on how many were marked, not on
        // how many are left, so with three marked the third question still has it.
        TConfirmaEstornoQuitacao confirma(this, chave, marcados.size() > 1);
        // The constructor has already told the operator, so the dialog is not shown and the run
        // goes on.
        if (confirma.NaoEncontrado)
            continue;
        const int resposta = ui::runModal(&confirma);
        if (resposta == TConfirmaEstornoQuitacao::Cancelar)
            break;
        // EstornarQuitacao shows its own message on a failure it catches and returns false; that
        // document is not counted and the next one is asked.
        if (resposta == TConfirmaEstornoQuitacao::Sim && confirma.EstornarQuitacao())
            ++estornados;
    }
    Pesquisar();
    // Comes after Pesquisar because that method writes to the same label, including its notice
    // about more than 1000 rows.
    lblSituacao->setText(QStringLiteral("%1 documento(s) estornado(s)").arg(estornados));
}

// Builds the question and reads the record it is about. The caller must look at NaoEncontrado
// before showing the dialog, because without a record the question has no text.
TConfirmaEstornoQuitacao::TConfirmaEstornoQuitacao(QWidget *dono, const TChaveEstornoQuitacao &chave, bool maisDocumentos)
    : QDialog(dono), Chave(chave)
{
    setObjectName(QStringLiteral("ConfirmaEstornoQuitacao"));
    setWindowTitle(QStringLiteral("Confirmação de estorno da quitação"));
    auto *layout = new QVBoxLayout(this);
    lblPergunta = new QLabel(this);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    lblPergunta->setWordWrap(true);
    layout->addWidget(lblPergunta);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSim = new QPushButton(QStringLiteral("&Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(QStringLiteral("&Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Stopping the run differs from "Não" only if there are other documents.
    btnCancel->setVisible(maisDocumentos);
    for (auto [botao, resultado] : {std::pair{btnSim, int(Sim)}, std::pair{btnNao, int(Nao)}, std::pair{btnCancel, int(Cancelar)}}) {
        botoes->addWidget(botao);
        // The result code is copied into the handler, as the loop's pair no longer exists when the
        // button is clicked.
        connect(botao, &QPushButton::clicked, this, [this, resultado = resultado] {
            ui::setModalResult(this, resultado);
            done(resultado);
        });
    }
    layout->addLayout(botoes);
    resize(460, 160);

    const bool parcela = Chave.Vencimento();
    const QString documento = Chave.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Dataset linha;
    linha.setConnection(&ModuloDados->Empresa);
    // For an instalment the values and dates come from its own row, while NUMINT and HISTORICO
    // come from the document it belongs to. Table names cannot be bound as parameters, so they are
    // put into the text; the key is bound.
    linha.setSql(parcela ? QStringLiteral("select d.NUMINT, d.HISTORICO, v.VALOR, v.DATAVENC, v.DATAPGTO, v.VALORPAGO from %1 v inner join %2 d "
                                          "on d.NUMINT = v.NUMINT where v.Id = :K")
                               .arg(Chave.Tabela.toUpper(), documento)
                         : QStringLiteral("select NUMINT, HISTORICO, VALOR, DATAVENC, DATAPGTO, VALORPAGO from %1 where NUMINT = :K").arg(documento));
    linha.paramByName(QStringLiteral("K")).setValue(Chave.Chave);
    linha.open();
    if (linha.isEmpty()) {
        NaoEncontrado = true;
        MensagemErro(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa")
                         .arg(parcela ? QStringLiteral("Vencimento do documento") : QStringLiteral("Documento"))
                         .arg(Chave.Chave));
        return;
    }
    const auto v = [&](const char *c) { return linha.fieldByName(QString::fromLatin1(c)).value(); };
    // Kept for EstornarQuitacao, which passes it on when it asks for the accounting authorization.
    DataPgto = v("DATAPGTO").toDateTime().date();
    const auto moeda = [](double x) { return LocalDaSelecao().toCurrencyString(x, QStringLiteral("R$ "), 2); };
    // The first two arg() calls fill %1 and %2, and the last fills %3 to %7 in a single pass. The
    // history is in that last call, so a % sequence within it is left as it is.
    lblPergunta->setText(QStringLiteral("Você está estornando a quitação do documento%1 com número interno %2 e histórico \"%3\" no valor de %4 "
                                        "com vencimento em %5, quitado em %6 pelo valor de %7. Você confirma o estorno da quitação deste documento ?")
                             .arg(parcela ? QStringLiteral(" (parcela)") : QString())
                             .arg(v("NUMINT").toInt())
                             .arg(v("HISTORICO").toString().trimmed(), moeda(v("VALOR").toDouble()),
                                  v("DATAVENC").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                                  v("DATAPGTO").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")), moeda(v("VALORPAGO").toDouble())));
}

// Reverses the document of this dialog and returns true only after the commit. It relies on
// DataPgto, so it may be called only when the constructor found the record.
bool TConfirmaEstornoQuitacao::EstornarQuitacao()
{
    // Obtained before the transaction opens, so none is held while this call runs. It is also
    // outside the try, so an exception from here goes to the caller instead of being shown below.
    const QString autorizador = PedirAutorizadorContabil(LerParametrosDaQuitacao(ModuloDados->Empresa), DataPgto);
    TAmpulheta ampulheta;
    try {
        // The reversal itself is the free function of the same name; the leading :: is required
        // because this method hides it. If it throws, commit() is not reached, and the guard is
        // destroyed before the message in the catch block is shown.
        db::TransactionGuard transacao(ModuloDados->Empresa);
        ::EstornarQuitacao(ModuloDados->Empresa, Chave, ModuloDados->ObterNomeOperador(), autorizador);
        transacao.commit();
        return true;
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
}

// Opens the selection window with the main window as its parent and hands solicitante over to it.
void AbrirMontarEstornoQuitacao(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TMontarEstornoQuitacao(ui::mainWindow(), std::move(solicitante)));
}
