/*
 * Lists the romaneios that still have items without a document and generates the fiscal documents
 * of the selected one. A search first makes sure the list is open, even if empty, because the
 * filter and the sort order are checked against its fields; then it rebuilds the statement and
 * reopens the list and its items. Generating goes through a modal prompt for the document data, a
 * fresh count of what is pending and a progress window fed by a callback for each document. The
 * order last used is kept in ordem_ and reused by the next search.
 */
#include "CTE/frete/romaneio/MontarGeracaoCTRomaneio.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The same text goes to the memo and to the filter object, so both agree on what an empty filter
// looks like.
const QString kSemFiltro = QString::fromUtf8("Não há nenhum filtro definido");
}

namespace frete {

// Turns a clicked or remembered column into an ORDER BY clause with Embarque as the tie-breaker. "
// cliente " against a list holding Cliente gives ORDER BY [Cliente],[Embarque], in the list's own
// spelling. Embarque itself is skipped in the search, or it would stand twice in the clause.
QString OrdemDosRomaneios(const QString &coluna, const QStringList &colunasDaLista)
{
    // only a column the list itself returns reaches the statement
    for (const QString &c : colunasDaLista)
        if (c.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0 && c.compare(QStringLiteral("Embarque"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("ORDER BY [%1],[Embarque]").arg(c);
    // Reached for an empty name, an unknown one or Embarque itself, so the result is a valid
    // clause in each case.
    return QStringLiteral("ORDER BY [Embarque]");
}

// Joins condicao and ordem to the statement as they come, so the caller must build them from the
// list's own columns. A blank condicao leaves the WHERE out altogether.
QString SqlDosRomaneiosPendentes(const QString &condicao, const QString &ordem)
{
    // The inner select is wrapped as t so that the filter and the order can use the aliases, such
    // as [Valor frete], which a WHERE at the same level could not. DATAFIN is exclusive. The
    // exists test keeps a romaneio in the list while at least one item has no NUMINT, so a partly
    // billed one still appears.
    return QString::fromUtf8(
               "select * from (\n"
               "select r.Numrom as Romaneio, r.Cliente as [Nº cliente], c.NOMECAD as Cliente, r.ValorFrete as [Valor frete], r.Embarque,\n"
               "  r.RespFrete as Respfrete, r.Placa, r.UFPlaca as Ufplaca, r.Motorista, r.Vestrol, r.TipoVeiculo as [Veículo],\n"
               "  r.Categoria, e.DESCEVENTO as [Descrição da categoria], r.RateioFrete as [Rateio do frete], r.[Observações]\n"
               "from Romaneio r left join CADASTRO c on c.NUMCAD = r.Cliente left join EVENTO e on e.CONTAEV = r.Categoria\n"
               "where r.Embarque >= :DATAINI and r.Embarque < :DATAFIN\n"
               "  and exists (select 1 from Romaneioit i where i.Romaneio = r.Numrom and i.NUMINT is null)\n"
               ") t\n")
           + (condicao.trimmed().isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n') + ordem;
}

}

TPedeDadosGeracaoCTRomaneio::TPedeDadosGeracaoCTRomaneio(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeDadosGeracaoCTRomaneio"));
    setWindowTitle(QStringLiteral("Dados do documento fiscal a gerar"));
    auto *raiz = new QVBoxLayout(this);
    // Creates a titled box with an empty grid layout, which linha later fills row by row.
    const auto grupo = [this, raiz](const char *titulo, const char *nome) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nome));
        g->setLayout(new QGridLayout);
        raiz->addWidget(g);
        return g;
    };
    grbCT = grupo("Conhecimento de transporte", "grbCT");
    grbNFS = grupo("Nota fiscal de serviço", "grbNFS");
    grbGeral = grupo("Geral", "grbGeral");
    const auto linha = [](QGroupBox *g, const char *rotulo, QWidget *campo, QWidget *combo = nullptr) {
        auto *l = static_cast<QGridLayout *>(g->layout());
        // Each call takes the row after those already there, so the order of the calls is the
        // order on the screen.
        const int n = l->rowCount();
        auto *r = new QLabel(QString::fromUtf8(rotulo), g);
        r->setBuddy(campo);
        l->addWidget(r, n, 0);
        l->addWidget(campo, n, 1);
        if (combo)
            l->addWidget(combo, n, 2);
    };
    // a code typed or picked from its list
    const auto pesquisa = [this](QGroupBox *g, const char *nome, db::Connection *c, const QString &sql, const QString &chave,
                                 const QStringList &colunas) {
        // Builds the edit and its list as a linked pair: each is told of the other before Loaded
        // runs on both. Without a connection the dataset stays closed and the code can still be
        // typed.
        auto *edicao = new TEdicao(g);
        edicao->setObjectName(QString::fromLatin1(nome));
        auto d = std::make_unique<db::Dataset>();
        d->setLockType(db::LockType::ReadOnly);
        if (c) {
            d->setConnection(c);
            d->setSql(sql);
            ExecutarProtegido(this, QStringLiteral("TPedeDadosGeracaoCTRomaneio::FormCreate"), [&] { d->open(); });
        }
        auto *combo = new TDBEdicaoPesquisa(g);
        // Swaps the first three letters for cbx, so edtCFOP gets a partner named cbxCFOP. The name
        // passed in must therefore start with a three-letter prefix.
        combo->setObjectName(QString::fromLatin1(nome).replace(0, 3, QStringLiteral("cbx")));
        combo->LookupField = chave;
        combo->Selected = colunas;
        combo->CanBeBlank = true;
        combo->DefinirLookupTable(d.get());
        combo->DefinirLinkEdit(edicao);
        edicao->DefinirLinkCombo(combo);
        edicao->Loaded();
        combo->Loaded();
        // The combo already holds the raw pointer. Moving the unique_ptr into the list does not
        // move the dataset itself, so that pointer stays valid for as long as listas_ lives.
        listas_.push_back(std::move(d));
        combos_.push_back(combo);
        return std::pair{edicao, combo};
    };
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    const QStringList documento{QString::fromUtf8("DESCDOC\t30\tDescrição"), QString::fromUtf8("CODDOC\t5\tCódigo")};
    // Used for both document fields, but each call of pesquisa opens a dataset of its own, so
    // choosing in one list does not move the other.
    const QString documentos = QStringLiteral("select DESCDOC, CODDOC from DOCUMENT order by DESCDOC");

    auto [docCT, cbxDocCT] = pesquisa(grbCT, "edtDocumentoCT", empresa, documentos, QStringLiteral("CODDOC"), documento);
    edtDocumentoCT = docCT;
    linha(grbCT, "Documento", docCT, cbxDocCT);
    edtSerieCT = new QLineEdit(grbCT);
    edtSerieCT->setObjectName(QStringLiteral("edtSerieCT"));
    edtSerieCT->setMaxLength(3);
    linha(grbCT, "Série", edtSerieCT);
    // Only the codes with NATUREZA 'S' are offered.
    auto [cfop, cbxCfop] = pesquisa(grbCT, "edtCFOP", empresa,
                                    QStringLiteral("select DESCCOD, CODFIS from CODFIS where NATUREZA = 'S' order by DESCCOD"),
                                    QStringLiteral("CODFIS"), {QString::fromUtf8("DESCCOD\t30\tDescrição"), QStringLiteral("CODFIS\t6\tCFOP")});
    edtCFOP = cfop;
    linha(grbCT, "CFOP", cfop, cbxCfop);
    edtCalculadoAte = new QLineEdit(grbCT);
    edtCalculadoAte->setObjectName(QStringLiteral("edtCalculadoAte"));
    linha(grbCT, "Calculado até", edtCalculadoAte);

    auto [docNFS, cbxDocNFS] = pesquisa(grbNFS, "edtDocumentoNFS", empresa, documentos, QStringLiteral("CODDOC"), documento);
    edtDocumentoNFS = docNFS;
    linha(grbNFS, "Documento", docNFS, cbxDocNFS);
    edtSerieNFS = new QLineEdit(grbNFS);
    edtSerieNFS->setObjectName(QStringLiteral("edtSerieNFS"));
    edtSerieNFS->setMaxLength(3);
    linha(grbNFS, "Série", edtSerieNFS);
    // The field receives Numref, a number, and not the Codref shown beside it; Dados converts that
    // text to an integer. Rows marked inactive are left out, and a null Inativo counts as active.
    auto [servico, cbxServico] = pesquisa(grbNFS, "edtServico", empresa,
                                          QStringLiteral("select Ident, Codref, Numref from REF where Tipo = 'S' and coalesce(Inativo, 'N') = 'N' order by Ident"),
                                          QStringLiteral("Numref"),
                                          {QString::fromUtf8("Ident\t30\tIdentificação"), QString::fromUtf8("Codref\t12\tCódigo"),
                                           QString::fromUtf8("Numref\t8\tServiço")});
    edtServico = servico;
    linha(grbNFS, "Serviço", servico, cbxServico);

    auto [local, cbxLocal] = pesquisa(grbGeral, "edtLocal", empresa, QStringLiteral("select DESCLOC, LOCAL from LOCAL order by DESCLOC"),
                                      QStringLiteral("LOCAL"), {QString::fromUtf8("DESCLOC\t30\tDescrição"), QStringLiteral("LOCAL\t5\tLocal")});
    edtLocal = local;
    linha(grbGeral, "Local", local, cbxLocal);
    edtVencimento = new TCampoDeData(grbGeral);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    // Proposes the server's current date, so a wrong clock on the workstation does not matter; the
    // local date is used only without ModuloDados.
    edtVencimento->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    linha(grbGeral, "Vencimento", edtVencimento);
    auto [centro, cbxCentro] = pesquisa(grbGeral, "edtCentroDeCusto", empresa,
                                        QStringLiteral("select A09_DESCST, CONTACC from LCBA9 order by A09_DESCST"), QStringLiteral("CONTACC"),
                                        {QString::fromUtf8("A09_DESCST\t30\tDescrição"), QStringLiteral("CONTACC\t10\tCentro de custo")});
    edtCentroDeCusto = centro;
    linha(grbGeral, "Centro de custo", centro, cbxCentro);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    // textEdited is emitted for typing only and not for setText, so writing the capitals back does
    // not call the handler again. The casts give the list one element type, since two of the
    // fields are of a derived class.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edtDocumentoCT), static_cast<QLineEdit *>(edtDocumentoNFS), edtSerieCT, edtSerieNFS})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) { e->setText(t.toUpper()); });
    // Fires when the operator leaves the field, so the database is asked once and not at each key.
    // Enter gets here too, through the change of focus made in eventFilter.
    connect(edtLocal, &QLineEdit::editingFinished, this, [this] { LocalAlterado(); });
    // A refusal keeps the dialog open with everything typed still in it; only accepted data closes
    // it with Ok.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOKClick())
            done(int(ui::ModalResult::Ok));
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    // Enter moves on, as in the system's other prompts
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QDateEdit *>(w))
            w->installEventFilter(this);
}

// Members are destroyed after this body but before QWidget deletes its children, so without the
// loop the combos would outlive the datasets in listas_. A combo deleted here leaves its parent's
// child list and is not deleted twice.
TPedeDadosGeracaoCTRomaneio::~TPedeDadosGeracaoCTRomaneio()
{
    // the lookups go before the lists they show
    for (TDBEdicaoPesquisa *c : combos_)
        delete c;
}

// Both the main Enter and the one on the numeric keypad move the focus. Returning true consumes
// the key; passed on, it would reach the dialog and could press its default button.
bool TPedeDadosGeracaoCTRomaneio::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Proposes the cost centre tied to the chosen place. It works in two steps: the place gives an
// account code, and the code is accepted only if it exists among the cost centres. An empty place,
// an unknown one or one without an account leaves the field as it was.
void TPedeDadosGeracaoCTRomaneio::LocalAlterado()
{
    if (!ModuloDados || edtLocal->text().trimmed().isEmpty())
        return;
    const QVariantList conta = db::firstRow(ModuloDados->Empresa, QStringLiteral("select CONTACC from LOCAL where LOCAL = :L"),
                                            {{"L", edtLocal->text().trimmed()}});
    if (conta.isEmpty() || conta.value(0).toString().trimmed().isEmpty())
        return;
    const QVariantList centro = db::firstRow(ModuloDados->Empresa, QStringLiteral("select CONTACC from LCBA9 where CONTACC = :C"),
                                             {{"C", conta.value(0).toString().trimmed()}});
    // A match replaces whatever the cost centre field held, including a code typed before the
    // place.
    if (!centro.isEmpty())
        edtCentroDeCusto->setText(centro.value(0).toString().trimmed());
}

// Only collects and trims; whether the data is acceptable is decided in btnOKClick. It can be
// called after the dialog has closed, because the fields live as long as the dialog object.
frete::DadosDaGeracaoDoRomaneio TPedeDadosGeracaoCTRomaneio::Dados() const
{
    frete::DadosDaGeracaoDoRomaneio d;
    d.DocumentoCT = edtDocumentoCT->text().trimmed();
    d.SerieCT = edtSerieCT->text().trimmed();
    d.CFOP = edtCFOP->text().trimmed();
    d.CalculadoAte = edtCalculadoAte->text().trimmed();
    d.DocumentoNFS = edtDocumentoNFS->text().trimmed();
    d.SerieNFS = edtSerieNFS->text().trimmed();
    // Empty text, or text that is not an integer, becomes 0.
    d.Servico = edtServico->text().trimmed().toLongLong();
    d.Local = edtLocal->text().trimmed();
    d.CentroDeCusto = edtCentroDeCusto->text().trimmed();
    d.Vencimento = edtVencimento->date();
    return d;
}

// The check returns its reason as text, and an empty text means accepted. It sees the same Dados()
// that the generation receives later, so what was checked is what is used.
bool TPedeDadosGeracaoCTRomaneio::btnOKClick()
{
    if (const QString recusa = frete::RecusaDosDadosDaGeracao(Dados()); !recusa.isEmpty()) {
        MensagemErro(recusa);
        return false;
    }
    return true;
}

// Sets the statements but runs none of them here, builds the two grids and the prompt, and then
// connects the buttons.
TMontarGeracaoCTRomaneio::TMontarGeracaoCTRomaneio(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarGeracaoCTRomaneio"));
    setWindowTitle(QString::fromUtf8("Geração de documentos fiscais - Romaneio"));
    if (ModuloDados) {
        qryRomaneio.setConnection(&ModuloDados->Empresa);
        qryRomaneioit.setConnection(&ModuloDados->Empresa);
    }
    qryRomaneio.setLockType(db::LockType::ReadOnly);
    qryRomaneio.setSql(frete::SqlDosRomaneiosPendentes(QString(), frete::OrdemDosRomaneios(QString(), {})));
    qryRomaneioit.setLockType(db::LockType::ReadOnly);
    // Shows only the items without a document, by the same NUMINT test that puts a romaneio in the
    // list above. The parameter is named after the list's Romaneio alias, from which the master
    // link fills it, so the alias and the parameter must change together.
    qryRomaneioit.setSql(QStringLiteral(
        "select i.Dataemi, i.Coddoc, i.Numdoc, i.Serdoc, i.Volume, i.Peso, i.Valor, i.Fornecedor, c.NOMECAD as Nomecad, i.Material, "
        "i.TipoFrete, i.OrdemColeta from Romaneioit i left join CADASTRO c on c.NUMCAD = i.Fornecedor "
        "where i.Romaneio = :Romaneio and i.NUMINT is null order by i.Fornecedor, i.ID"));
    qryRomaneioit.setMasterSource(&dtsRomaneio);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QString::fromUtf8("Período de embarque"), this));
    const auto data = [this, topo](const char *nome, const char *rotulo) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), this);
        auto *d = new TCampoDeData(this);
        d->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(d);
        topo->addWidget(l);
        topo->addWidget(d);
        return d;
    };
    edtDe = data("edtDe", "De:");
    edtAte = data("edtAte", "Até:");
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    memFiltro = frete::CriarMemoDoFiltro(this, kSemFiltro);
    // The last element lets the filter open the list without rows when it is edited before the
    // first search, so that there are fields to choose from.
    filtroDaLista_ = {memFiltro, kSemFiltro, &qryRomaneio, [this] { AbrirVazia(); }};
    topo->addWidget(memFiltro, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnFiltrar);
    topo->addWidget(btnPesquisar);
    raiz->addLayout(topo);

    grdRomaneio = new TGradeEdicao(this);
    grdRomaneio->setObjectName(QStringLiteral("grdRomaneio"));
    grdRomaneio->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes the titles clickable; the titleClicked connection below turns a click into a search
    // ordered by that column.
    grdRomaneio->setTitleButtons(true);
    grdRomaneio->setDataSource(&dtsRomaneio);
    grdRomaneio->setSelected({QStringLiteral("Romaneio\t8\tRomaneio"), QString::fromUtf8("Nº cliente\t8\tNº cliente"),
                              QStringLiteral("Cliente\t25\tCliente"), QStringLiteral("Valor frete\t10\tValor frete"),
                              QStringLiteral("Rateio do frete\t6\tRateio"), QStringLiteral("Embarque\t10\tEmbarque"),
                              QStringLiteral("Placa\t8\tPlaca"), QStringLiteral("Motorista\t20\tMotorista"), QStringLiteral("Vestrol\t10\tVestrol"),
                              QString::fromUtf8("Veículo\t15\tVeículo"), QString::fromUtf8("Observações\t30\tObservações"),
                              QStringLiteral("Categoria\t8\tCategoria"), QString::fromUtf8("Descrição da categoria\t25\tDescrição da categoria")});
    raiz->addWidget(grdRomaneio, 2);
    grdRomaneioit = new TGradeEdicao(this);
    grdRomaneioit->setObjectName(QStringLiteral("grdRomaneioit"));
    grdRomaneioit->setDataSource(&dtsRomaneioit);
    grdRomaneioit->setSelected({QStringLiteral("Dataemi\t10\tData"), QStringLiteral("Numdoc\t8\tNota Fiscal"), QStringLiteral("Volume\t6\tVolume"),
                                QStringLiteral("Peso\t8\tPeso"), QStringLiteral("Valor\t10\tValor NF"), QStringLiteral("TipoFrete\t4\tFrete"),
                                QString::fromUtf8("Fornecedor\t8\tNº Fornecedor"), QStringLiteral("Nomecad\t25\tFornecedor"),
                                QStringLiteral("Material\t15\tMaterial"), QStringLiteral("OrdemColeta\t12\tOrdem de coleta")});
    raiz->addWidget(grdRomaneioit, 1);

    auto *base = new QHBoxLayout;
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    base->addWidget(btnListar);
    base->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("Gerar..."), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(900, 540);
    // One prompt is made for the life of the window and shown again at each attempt, so what was
    // typed survives a cancel or a run that could not start.
    PedeDados = new TPedeDadosGeracaoCTRomaneio(this);

    // The button repeats the order of the last search, while a click on a title sets a new one.
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoCTRomaneio::btnPesquisarClick"), [this] { Pesquisar(ordem_); }));
    connect(btnFiltrar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoCTRomaneio::btnFiltrarClick"), [this] { filtroDaLista_.Editar(); }));
    connect(btnListar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoCTRomaneio::btnListarClick"), [this] { btnListarClick(); }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoCTRomaneio::btnAplicarClick"), [this] { btnAplicarClick(); }));
    // The name is copied into the lambda before the search, which closes the dataset that f
    // belongs to. The trailing parentheses run the guarded call at once; here it is not stored as
    // a handler.
    connect(grdRomaneio, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TMontarGeracaoCTRomaneio::grdRomaneioTitleButtonClick"),
                      [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    frete::GuardarFiltroOrdemEPeriodo(Memoria, filtroDaLista_, ordem_, edtDe, edtAte);
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

// The data sources are members and go before the grids, which are child widgets deleted later by
// QWidget. Detaching first keeps the grids from reaching sources that no longer exist.
TMontarGeracaoCTRomaneio::~TMontarGeracaoCTRomaneio()
{
    grdRomaneioit->setDataSource(nullptr);
    grdRomaneio->setDataSource(nullptr);
}

// Runs the search ordered by coluna, where an empty name means the default order. Everything that
// needs the open list, its columns, the filter's condition and the matching order field, is read
// before the list is closed for its new statement.
void TMontarGeracaoCTRomaneio::Pesquisar(const QString &coluna)
{
    TAmpulheta ampulheta;
    // The items stay closed while the list they follow is replaced, and open again once it has its
    // new rows.
    qryRomaneioit.close();
    // Before the first search the list has no fields, and neither the condition nor the order
    // could be checked against them.
    AbrirVazia();
    const QStringList colunas = frete::ColunasDaLista(qryRomaneio);
    const QString condicao = filtroDaLista_.Condicao();
    const QString campo = frete::ColunaDaLista(coluna, colunas);
    qryRomaneio.close();
    qryRomaneio.setSql(frete::SqlDosRomaneiosPendentes(condicao, frete::OrdemDosRomaneios(campo, colunas)));
    // The period is half open: for 1 March to 1 March the bounds are 1 March 00:00 and 2 March
    // 00:00, so a shipment of 1 March at 18:30 is found and one of 2 March at 00:00 is not.
    qryRomaneio.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
    // the last day whole
    qryRomaneio.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
    qryRomaneio.open();
    // Kept only after the open has succeeded, so a statement that fails leaves the earlier order
    // for the next search.
    ordem_ = campo;
    // An empty field means the default order, so the mark goes to Embarque, the column the rows
    // are then sorted by.
    grdRomaneio->datasetModel()->setHighlightedTitle(campo.isEmpty() ? QStringLiteral("Embarque") : campo, ui::orderTitleColour());
    qryRomaneioit.open();
    if (qryRomaneio.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum romaneio foi encontrado"));
}

// Brings the columns without any rows, through a condition that is never true. A list already open
// is left untouched, so its rows are not lost when the filter is edited.
void TMontarGeracaoCTRomaneio::AbrirVazia()
{
    // the filter's labels and the order's columns are the list's own fields
    if (qryRomaneio.isActive())
        return;
    qryRomaneio.setSql(frete::SqlDosRomaneiosPendentes(QStringLiteral("1 = 0"), frete::OrdemDosRomaneios(QString(), {})));
    // The parameters still need values for the statement to run. Any date would do here, since the
    // condition already excludes all rows.
    qryRomaneio.paramByName(QStringLiteral("DATAINI")).setValue(QDate(2000, 1, 1).startOfDay());
    qryRomaneio.paramByName(QStringLiteral("DATAFIN")).setValue(QDate(2000, 1, 1).startOfDay());
    qryRomaneio.open();
}

// Prints the rows already loaded and does not search again, so it reflects the last search and not
// dates changed since.
void TMontarGeracaoCTRomaneio::btnListarClick()
{
    if (!qryRomaneio.isActive())
        throw EErro(QStringLiteral("Nenhum romaneio foi encontrado"));
    ImprimirLista(QString::fromUtf8("Geração de documentos fiscais: Listagem"), qryRomaneio);
}

// Asks for the document data first and looks at the selection afterwards, so the count reflects
// what is pending when the operator confirms. Cancelling the prompt ends it with nothing read or
// changed.
void TMontarGeracaoCTRomaneio::btnAplicarClick()
{
    // The prompt is reused, so the focus is put back on the place each time instead of staying
    // where the last use left it.
    PedeDados->edtLocal->setFocus();
    if (ui::runModal(PedeDados) != int(ui::ModalResult::Ok))
        return;
    qint64 romaneio = 0;
    int fornecedores = 0;
    {
        // The inner block ends the wait cursor before an error can be shown. Both variables stay 0
        // when the list is closed or empty, which leads to the same refusal as a romaneio with
        // nothing pending.
        TAmpulheta ampulheta;
        if (qryRomaneio.isActive() && !qryRomaneio.isEmpty()) {
            romaneio = qryRomaneio.fieldByName(QStringLiteral("Romaneio")).value().toLongLong();
            fornecedores = frete::FornecedoresPendentes(ModuloDados->Empresa, romaneio);
        }
    }
    if (fornecedores == 0) {
        btnPesquisar->setFocus();
        throw EErro(QString::fromUtf8("Não foi selecionado nenhum romaneio para a geração de documento"));
    }
    GerarDocumentos(romaneio, fornecedores, PedeDados->Dados());
    // Only this window closes; the progress window has no parent and stays open with its result.
    close();
}

// Runs the generation and reports it in a progress window. fornecedores is taken as the number of
// documents expected: it sets the length of the bar and the count of those missing at the end.
void TMontarGeracaoCTRomaneio::GerarDocumentos(qint64 romaneio, int fornecedores, const frete::DadosDaGeracaoDoRomaneio &dados)
{
    // Created without a parent because btnAplicarClick closes this window right after the run, and
    // a child would go with it.
    auto *j = new TEvolucaoGeracaoCobranca(nullptr);
    Evolucao = j;
    j->setWindowTitle(QString::fromUtf8("Geração de documentos fiscais"));
    // Client and name are read once, before the run, and serve both the rows of generated
    // documents and the row of an error.
    const QString cliente = qryRomaneio.fieldByName(QString::fromUtf8("Nº cliente")).asString();
    const QString nome = qryRomaneio.fieldByName(QStringLiteral("Cliente")).asString();
    j->Iniciar();
    j->pgbEvolucao->setMaximum(fornecedores);
    int gerados = 0;
    bool cancelado = false;
    try {
        // The callback runs once for each document generated: it adds a row, counts it and returns
        // false when the operator has cancelled, which tells the generator to stop.
        frete::GerarDocumentosDoRomaneio(romaneio, dados, [&](const frete::DocumentoGerado &g) {
            new QTreeWidgetItem(j->lstDocs, {QString(), (g.NotaDeServico ? QStringLiteral("NFS: ") : QStringLiteral("CT: ")) + QString::number(g.Numint),
                                             cliente, nome});
            ++gerados;
            cancelado = j->Cancelado();
            return !cancelado;
        });
        j->setWindowTitle(cancelado ? QString::fromUtf8("Geração cancelada") : QString::fromUtf8("Geração concluída"));
    } catch (const EAbort &) {
        // an abort leaves nothing of the run (its save rolled back) and shows no summary
        j->Terminar(false);
        return;
    } catch (const std::exception &e) {
        // one save for the run: a refused document leaves none of the run's documents
        j->lstDocs->clear();
        // The message takes the first column, which the rows of generated documents leave blank.
        new QTreeWidgetItem(j->lstDocs, {MensagemDaExcecao(e), QString(), cliente, nome});
        gerados = 0;
        j->setWindowTitle(QString::fromUtf8("Erro na geração"));
    }
    j->DefinirFase(QStringLiteral("Foram gerados ") + QString::number(gerados) + QStringLiteral(" documentos fiscais"));
    // The bar is filled to its end after success and after an error alike; only a cancelled run
    // leaves it where it stopped.
    if (!cancelado)
        j->pgbEvolucao->setValue(j->pgbEvolucao->maximum());
    // A refusal at the third of 5 documents has reset gerados to 0, so 5 are reported as not
    // generated. A run cancelled after 2 reports no failures, since stopping was the operator's
    // choice.
    const int falhas = cancelado ? 0 : fornecedores - gerados;
    if (falhas > 0) {
        j->lblHaErros->setText(QStringLiteral("Há erros, ") + QString::number(falhas) + QString::fromUtf8(" documentos não foram gerados"));
        j->lblHaErros->show();
    }
    j->lblImprimir->show();
    j->Terminar(true);
    j->pnlPrincipal->setEnabled(true);
}

namespace frete {

void AbrirMontarGeracaoCTRomaneio(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TMontarGeracaoCTRomaneio(ui::mainWindow(), std::move(solicitante));
    // The window frees itself when closed. Qt defers that deletion to the event loop, so the
    // handler that calls close() can still return normally.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

}
