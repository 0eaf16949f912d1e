/*
 * Edits one branch: the constructor builds the pages in code, binds their controls to the current
 * row through dtsTabelaEdicao, then opens the row, the lookups and the numbering by series.
 * Changes of row or field come back through TabelaEdicaoDataChange, which refreshes the logo, the
 * dependent combos and the secret boxes. Secrets are not bound to fields: they stay in plain boxes
 * until AoGravarRegistro enciphers them into their columns. GravarRegistro wraps the save and
 * reads gravou_, set by AposIncluir or AposAlterar, to learn whether the row was stored.
 */
#include "masterdata/filial/EdicaoFilial.h"
#include "masterdata/Controles_p.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/HistoricoExpressao.h"
#include "masterdata/filial/ArquivoFiscalGerar.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/maladireta/GatewayMensagens.h"
#include "masterdata/maladireta/PainelMalaDireta.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kTabela = QStringLiteral("FILIAL");
// Semicolons part the items and the equals sign parts the caption from its value: "2- Homologação"
// goes with the value 2.
const QString kAmbientes = QStringLiteral("1- Produção=1;2- Homologação=2");
const QString kOrientacoes = QStringLiteral("Retrato=1;Paisagem=2");

// A company parameter as text; one the database doesn't have reads empty.
QString Parametro(const QString &nome)
{
    // With no data module or closed parameters the answer is also empty. Callers must allow for
    // that: a test such as != "N" then counts as yes, while == "N" counts as no.
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *campo = ModuloDados->ParametrosEmpresa.findField(nome);
    return campo ? campo->asString().trimmed() : QString();
}

// The dictionary's value list of a column of FILIAL, as the value-list combo takes it.
QString ValoresDoDicionario(const QString &coluna)
{
    // A column unknown to the dictionary and one without a value list both give an empty text.
    const TInfoCampoDicionario *info = ObterInfoCampo(coluna, kTabela);
    if (!info)
        return {};
    const std::optional<QStringList> itens = ListaDeValoresDoCampo(info->ValoresAssumidos);
    if (!itens)
        return {};
    QStringList limpos;
    // The loop takes copies because remove changes the string in place. The quotes go before the
    // trim, so blanks just inside them disappear too: an item written as " A=1 " with its quotes
    // becomes A=1.
    for (QString item : *itens)
        limpos << item.remove(u'"').trimmed();
    return limpos.join(u';');
}

// The series and the token are numbers of three digits, 1 shown as 001 also while typed; the
// next number of a series is shown with at least three.
constexpr const char *kTresDigitos[] = {"SeriePadraoNfe", "SerieNFESCAN", "SeriePadraoNFCe", "TokenCSC", "PrxNúmeroNFE"};
const QString kFormatoTresDigitos = QStringLiteral("000");

// After the data module's formats: the numbers of three digits, and the numbering's series, a
// text column, shown the same way while its text stays as stored.
void MostrarComTresDigitos(db::Dataset &d)
{
    // Fields that the dataset lacks or that are not numeric are skipped, so the same list serves
    // both the branch row and the numbering by series.
    for (const char *nome : kTresDigitos)
        if (db::Field *f = d.findField(QString::fromUtf8(nome)); f && f->isNumericType()) {
            f->setDisplayFormat(kFormatoTresDigitos);
            f->setEditFormat(kFormatoTresDigitos);
        }
    if (db::Field *serie = d.findField(QStringLiteral("Série")))
        serie->setDisplayFormat(kFormatoTresDigitos);
}

// True while the row is being changed or inserted. Callers test it so that edit() is called only
// when neither is under way.
bool Editando(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// One line of the accounting page: the caption, the account column, its history and the
// title of the history editor.
struct LinhaContabil {
    // conta and historico are column names of the branch row. The literals are UTF-8 and must be
    // converted with QString::fromUtf8, because the captions carry accents.
    const char *legenda, *conta, *historico, *titulo;
};
// ConstruirParametros makes one grid row per entry, in this order. It also recognises
// CODCTAdoICMSaRECUPERAR by its name, so that column cannot be renamed here alone.
constexpr LinhaContabil kContabilidade[] = {
    {"Estoque", "CODCTA", "HistoricoEstoque", "Movimentação de estoque"},
    {"ICMS na venda", "CODCTAdoICMS", "HistoricoICMSNaVenda", "ICMS na venda"},
    {"ICMS a recolher", "CODCTAdoICMSaRECOLHER", "HistoricoICMSARecolher", "ICMS a recolher"},
    {"ICMS a recuperar", "CODCTAdoICMSaRECUPERAR", "HistoricoICMSARecuperar", "ICMS a Recuperar"},
    {"IPI na venda", "CODCTAdoIPI", "HistoricoIPINaVenda", "IPI na venda"},
    {"IPI a recolher", "CODCTAdoIPIaRECOLHER", "HistoricoIPIARecolher", "IPI a Recolher"},
    {"IPI a recuperar", "CODCTAdoIPIaRECUPERAR", "HistoricoIPIARecuperar", "IPI a Recuperar"},
    {"Custo de mercadoria vendida", "CODCTAdoCMV", "HistoricoCMV", "Custo de mercadoria vendida"},
    {"ICMS por Substituição Tributária na venda", "CODCTAdoICMSST", "HistoricoICMSSubtTribVenda", "ICMS ST na venda"},
    {"ICMS por Substituição Tributária a recolher", "CODCTAdoICMSSTaRECOLHER", "HistoricoICMSSubtTribRecolher",
     "ICMS ST a recolher"},
    {"ICMS por Substituição Tributária a recuperar", "CODCTAdoICMSSTaRECUPERAR", "HistoricoICMSSTARecuperar",
     "ICMS ST a recuperar"},
    {"Simples remessa - Ativo", "CODCTASimplesRemessaAtivo", "HistoricoSimplesRemessaAtivo", "Simples Remessa - Ativo"},
    {"Simples remessa - Passivo", "CODCTASimplesRemessaPassivo", "HistoricoSimplesRemessaPassivo",
     "Simples Remessa - Passivo"},
    {"PIS na venda", "CODCTAdoPISnaVENDA", "HistoricoPISNaVenda", "PIS na venda"},
    {"PIS a recolher", "CODCTAdoPISaRECOLHER", "HistoricoPISARecolher", "PIS a Recolher"},
    {"PIS a recuperar", "CODCTAdoPISaRECUPERAR", "HistoricoPISARecuperar", "PIS a Recuperar"},
    {"COFINS na venda", "CODCTAdoCOFINSnaVENDA", "HistoricoCOFINSNaVenda", "COFINS na venda"},
    {"COFINS a recolher", "CODCTAdoCOFINSaRECOLHER", "HistoricoCOFINSARecolher", "COFINS a Recolher"},
    {"COFINS a recuperar", "CODCTAdoCOFINSaRECUPERAR", "HistoricoCOFINSARecuperar", "COFINS a Recuperar"},
};

// Builds a page's controls bound to the branch row.
class Montador {
public:
    // Both pointers are borrowed. The builder is a local of each Construir method, while the
    // controls it creates get the window as Qt parent and so live on after it.
    Montador(TEdicaoFilial *janela, db::DataSource *fonte) : janela_(janela), fonte_(fonte) {}

    // The object name defaults to "edt" plus the column. A column shown on a second page can pass
    // its own name, as edtNumeroCTE does over NumeroNFE.
    TDBEdicao *edicao(const QString &coluna, const QString &nome = QString())
    {
        auto *e = new TDBEdicao(janela_);
        e->setObjectName(nome.isEmpty() ? QStringLiteral("edt") + coluna : nome);
        e->DefinirDataSource(fonte_);
        e->DefinirDataField(coluna);
        return e;
    }
    TDBCaixaMarcacao *marca(const QString &coluna, const QString &legenda, const QString &marcado = QStringLiteral("S"),
                            const QString &desmarcado = QStringLiteral("N"))
    {
        auto *c = new TDBCaixaMarcacao(legenda, janela_);
        c->setObjectName(QStringLiteral("cbx") + coluna);
        // The two values are set before Ligar, so that they are in place when the box is bound to
        // its column.
        c->ValorMarcado = marcado;
        c->ValorDesmarcado = desmarcado;
        c->Ligar(fonte_, coluna);
        return c;
    }
    TDBListaDeValores *lista(const QString &coluna, const QString &valores = QString())
    {
        auto *l = new TDBListaDeValores(janela_);
        l->setObjectName(QStringLiteral("cbx") + coluna);
        // Without a list of its own the combo takes the dictionary's values for the column.
        l->Ligar(fonte_, coluna, valores.isEmpty() ? ValoresDoDicionario(coluna) : valores);
        return l;
    }
    // A code box followed by the lookup combo of its table.
    QWidget *pesquisa(const QString &coluna, db::Dataset &tabela, const QString &chave, const QString &descricao,
                      TDBEdicao **codigo = nullptr, TDBEdicaoPesquisa **combo = nullptr)
    {
        // codigo and combo are optional outputs. The PAF/ECF page uses them to rename the two
        // controls, and the accounting page to keep the pair for the recoverable ICMS.
        TDBEdicao *e = edicao(coluna);
        if (codigo)
            *codigo = e;
        return masterdata::LinhaDePesquisa(janela_, fonte_, e, QStringLiteral("cbx") + coluna, coluna, tabela, chave, descricao, combo);
    }
    // A directory box: its column's edit and a button that picks a folder into it.
    QWidget *diretorio(const QString &coluna, const QString &nome = QString(), bool somenteLeitura = false)
    {
        auto *linha = new QWidget(janela_);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        TDBEdicao *e = edicao(coluna, nome);
        e->DefinirSomenteLeitura(somenteLeitura);
        h->addWidget(e, 1);
        // A read-only box gets no button, because the button writes to the field directly and
        // would bypass the box's read-only state.
        if (!somenteLeitura) {
            auto *b = new QPushButton(QStringLiteral("..."), janela_);
            // mid(3) drops the "edt" prefix: edtDiretórioDFe gives btnDiretórioDFe. Names passed
            // in must therefore start with a prefix of three letters.
            b->setObjectName(QStringLiteral("btn") + e->objectName().mid(3));
            b->setMaximumWidth(28);
            // Qt makes push buttons inside a dialog auto-default, which lets the Enter key press
            // them; this turns that off.
            b->setAutoDefault(false);
            // Copied to a local because the lambda outlives this builder. Using fonte_ inside it
            // would capture this, which is gone by the time of the click.
            db::DataSource *fonte = fonte_;
            QObject::connect(b, &QPushButton::clicked, janela_,
                             Protegido(janela_, QStringLiteral("TEdicaoFilial::EscolherDiretorio"), [e, fonte, coluna] {
                                 const QString pasta = QFileDialog::getExistingDirectory(e->window(), QStringLiteral("Diretório"), e->text());
                                 db::Dataset *d = fonte->dataset();
                                 // A cancelled dialog gives an empty path. That, a data source
                                 // without a dataset and a closed dataset all leave the row as it
                                 // is.
                                 if (pasta.isEmpty() || !d || !d->isActive())
                                     return;
                                 // The value goes into the field and not into the box, so the row
                                 // must accept changes first.
                                 if (!Editando(*d))
                                     d->edit();
                                 // Stored with the platform's separators: on Windows C:/Notas
                                 // becomes C:\Notas.
                                 d->fieldByName(coluna).setValue(QDir::toNativeSeparators(pasta));
                             }));
            h->addWidget(b);
        }
        return linha;
    }
    // A write-only box of a secret column.
    QLineEdit *segredo(const QString &nome)
    {
        // A plain QLineEdit with no field behind it: the stored value is not loaded into it, and
        // AoGravarRegistro reads what was typed.
        auto *e = new QLineEdit(janela_);
        e->setObjectName(nome);
        e->setEchoMode(QLineEdit::Password);
        // The limit counts the typed characters, not the enciphered text that goes to the column.
        e->setMaxLength(100);
        e->setPlaceholderText(QStringLiteral("(em branco mantém o valor gravado)"));
        return e;
    }
    QFormLayout *formulario(QWidget *pai)
    {
        auto *f = new QFormLayout;
        // The form is appended to the page's vertical layout, so a page can hold several forms and
        // groups one below the other. A page without a QVBoxLayout would leave the form attached
        // to nothing.
        if (auto *v = qobject_cast<QVBoxLayout *>(pai->layout()))
            v->addLayout(f);
        return f;
    }

private:
    TEdicaoFilial *janela_;
    db::DataSource *fonte_;
};

// Gives the page a vertical layout, which formulario and the static casts to QVBoxLayout in the
// Construir methods rely on. The tab widget becomes the page's owner.
QWidget *NovaPagina(QTabWidget *paginas, const QString &titulo, const QString &nome)
{
    auto *p = new QWidget;
    p->setObjectName(nome);
    // Passing the page to the constructor installs the layout on it, so the pointer need not be
    // kept.
    new QVBoxLayout(p);
    paginas->addTab(p, titulo);
    return p;
}

void OcultarPagina(QTabWidget *paginas, QWidget *pagina)
{
    // The tab is hidden and not removed, so the controls on it stay alive and the members that
    // point to them stay valid.
    paginas->setTabVisible(paginas->indexOf(pagina), false);
}


}

// The order counts. The queries are set up first, then the pages are built, then the handlers are
// chained, and only then is the row opened, because opening it notifies handlers that use controls
// from several pages.
TEdicaoFilial::TEdicaoFilial(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoFilial"));
    setWindowTitle(QStringLiteral("Filial: Edição"));

    pgcFilial = new QTabWidget(this);
    pgcFilial->setObjectName(QStringLiteral("pgcFilial"));
    AreaCliente()->addWidget(pgcFilial);

    qryNumSerie.setTag(0);
    qryNumSerie.setLockType(db::LockType::BatchOptimistic);
    qryNumSerie.setSql(QStringList{QStringLiteral("select * from NumeraçãoPorSérie"), QStringLiteral("where"),
                                   QStringLiteral("FILIAL=:FILIAL")});
    qryNumSerie.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryNumSerie.afterOpen.set([this](db::Dataset &d) {
        // Runs first, so that the three-digit formats below have the last word.
        DoAfterOpen(d);
        MostrarComTresDigitos(d);
    });
    qryNumSerie.beforePost.set([this](db::Dataset &d) { qryNumSerieBeforePost(d); });
    // The branch row is the master of the numbering and supplies :FILIAL. The destructor undoes
    // this link.
    qryNumSerie.setMasterSource(&dtsTabelaEdicao);
    for (db::Dataset *d : {&qryEstados, &qryCidades, &qryPaises, &qryCadastros, &qryObservacoes, &qryContas})
        d->setLockType(db::LockType::ReadOnly);
    if (ModuloDados) {
        // Two databases take part: places and registrations come from Geral, while the numbering,
        // the fiscal observations and the accounts come from Empresa.
        qryNumSerie.setConnection(&ModuloDados->Empresa);
        qryEstados.setConnection(&ModuloDados->Geral);
        qryCidades.setConnection(&ModuloDados->Geral);
        qryPaises.setConnection(&ModuloDados->Geral);
        qryCadastros.setConnection(&ModuloDados->Geral);
        qryObservacoes.setConnection(&ModuloDados->Empresa);
        qryContas.setConnection(&ModuloDados->Empresa);
    }
    qryEstados.setSql(QStringLiteral("select Nome,Estado from Estados order by Nome"));
    // :ESTADO is filled by edtCidadeEnter, which opens this query when the city box gets the
    // focus. For that reason AbrirConsultas leaves it out.
    qryCidades.setSql(QStringList{QStringLiteral("select Cidade from Municípios"), QStringLiteral("where UF=:ESTADO"),
                                  QStringLiteral("order by Cidade")});
    qryPaises.setSql(QStringLiteral("select Nome from País order by Nome"));
    // The coalesce makes a registration whose Inativo is null count as active.
    qryCadastros.setSql(QStringLiteral("select Nomecad,Numcad from cadastro where coalesce(Inativo,'N')='N' order by Nomecad"));
    qryObservacoes.setSql(QStringLiteral("select descobs,codobs from observ order by descobs"));
    // The analytic accounts of the chart; a database without the chart keeps the boxes empty.
    qryContas.setSql(QStringLiteral("select a01_descta,a01_codcta from lcba1 where a01_tipcta='A' and "
                                    "(Inativa is null or datediff(day,getdate(),Inativa)>0) order by a01_descta"));
    AdicionarComponente(dtsNumSerie);
    AdicionarComponente(qryNumSerie);

    // The four calls create the controls used from here on. ConstruirDocumentosFiscais also fills
    // edtsSenhaProxy, which CaixasSecretas copies, so the loop over the secret boxes must come
    // after it.
    ConstruirPrincipal();
    ConstruirDocumentosFiscais();
    ConstruirEmailELogotipo();
    ConstruirParametros();
    resize(760, 560);

    // Every secret box is write-only: typing puts the row into editing, and it is emptied
    // whenever another row comes up.
    for (const QList<QLineEdit *> &caixas : CaixasSecretas())
        for (QLineEdit *caixa : caixas)
            connect(caixa, &QLineEdit::textEdited, this, [this, caixa] { SegredoDigitado(caixa); });
    // The data source belongs to the base class, so the handler is chained to what it already has
    // instead of replacing it.
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) { TabelaEdicaoDataChange(campo); });

    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) {
        MostrarComTresDigitos(d);
        // the boxes showed the row before the formats were set
        for (TDBEdicao *e : findChildren<TDBEdicao *>())
            if (e->DataSource() == &dtsTabelaEdicao)
                if (const db::Field *f = d.findField(e->DataField()); f && f->displayFormat() == kFormatoTresDigitos)
                    e->Link()->reset();
    });
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from filial"), QStringLiteral("where filial=:CHAVE")});
    // As a text parameter the code keeps its leading zeros: 001 is looked up as 001 and not as 1.
    TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setType(db::FieldType::String);
    CarregarControlesDados(this);
    TabelaEdicao.open();
    // The opening: the fixed visibility, the lookups and the numbering, then the framework's
    // initialisation with the numbering among the details.
    AplicarParametrosDaEmpresa();
    AbrirConsultas();
    // The branch row is open by now, so the numbering can take its code from it.
    qryNumSerie.open();
    Inicializar();
    pgcFilial->setCurrentWidget(tbsPrincipal);
    edtCodigo->setFocus();
}

TEdicaoFilial::~TEdicaoFilial()
{
    // the base's data source outlives this class's members and notifies while it goes
    dtsTabelaEdicao.onDataChange.clear();
    // Unlinks the numbering from the base's data source while both still exist, so that it no
    // longer follows a source that is about to go.
    qryNumSerie.setMasterSource(nullptr);
}

// Maps each secret column to the boxes that feed it. Clearing, change detection, saving and the
// return of typed text after a refused save all go through this map, so a new secret must be added
// here. It copies the pointers as they are at the call, so it is of use only once the pages are
// built.
QHash<QString, QList<QLineEdit *>> TEdicaoFilial::CaixasSecretas() const
{
    return {{QStringLiteral("SenhaLogonEmail"), {edtSenhaLogonEmail}},
            {QStringLiteral("SenhaProxy"), edtsSenhaProxy},
            {QStringLiteral("SenhaCertificado"), {edtSenhaCertificado}},
            {QStringLiteral("CSC"), {edtCSC}},
            {QStringLiteral("TokenMalaDireta"), {edtTokenMalaDireta}}};
}

void TEdicaoFilial::ConstruirPrincipal()
{
    Montador m(this, &dtsTabelaEdicao);
    tbsPrincipal = NovaPagina(pgcFilial, QStringLiteral("Principal"), QStringLiteral("tbsPrincipal"));
    QFormLayout *f = m.formulario(tbsPrincipal);
    // The code is typed; one that exists brings its branch up.
    edtCodigo = new TChaveDeTexto(this, kTabela, QStringLiteral("FILIAL"), 3);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(60);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Razão Social"), m.edicao(QStringLiteral("DESCFIL")));
    f->addRow(QStringLiteral("Nome Fantasia"), m.edicao(QStringLiteral("Fantasia")));
    f->addRow(QStringLiteral("Logradouro"), m.edicao(QStringLiteral("ENDERECO")));
    f->addRow(QStringLiteral("Número"), m.edicao(QStringLiteral("NUMERO")));
    f->addRow(QStringLiteral("Complemento"), m.edicao(QStringLiteral("COMPLEMENT")));
    f->addRow(QStringLiteral("Bairro"), m.edicao(QStringLiteral("BAIRRO")));
    f->addRow(QStringLiteral("CEP"), m.edicao(QStringLiteral("CEP")));
    cbxEstado = new TDBEdicaoPesquisa(this);
    cbxEstado->setObjectName(QStringLiteral("cbxEstado"));
    cbxEstado->DefinirDataSource(&dtsTabelaEdicao);
    cbxEstado->DefinirDataField(QStringLiteral("ESTADO"));
    cbxEstado->DefinirLookupTable(&qryEstados);
    // The Estado column of the lookup is what goes into the branch's ESTADO, while the list also
    // shows the state's name.
    cbxEstado->LookupField = QStringLiteral("Estado");
    // An entry holds a column, a width and a title parted by tabs.
    cbxEstado->Selected = {QStringLiteral("Nome\t30\tNome"), QStringLiteral("Estado\t2\tEstado")};
    cbxEstado->CanBeBlank = true;
    f->addRow(QStringLiteral("Estado"), cbxEstado);
    edtCidade = masterdata::ListaLivre(this, &dtsTabelaEdicao, QStringLiteral("CIDADE"), QStringLiteral("edtCidade"));
    // Focus can arrive at the combo or at the line edit inside it, so both are watched.
    // eventFilter then refills the list for the state on the row.
    edtCidade->installEventFilter(this);
    edtCidade->lineEdit()->installEventFilter(this);
    f->addRow(QStringLiteral("Cidade"), edtCidade);
    // Its items come later, from AbrirConsultas, once qryPaises is open.
    edtPais = masterdata::ListaLivre(this, &dtsTabelaEdicao, QStringLiteral("País"), QStringLiteral("edtPais"));
    f->addRow(QStringLiteral("País"), edtPais);
    f->addRow(QStringLiteral("Telefone"), m.edicao(QStringLiteral("TELEFONE")));
    f->addRow(QStringLiteral("Fax"), m.edicao(QStringLiteral("FAX")));
    f->addRow(QStringLiteral("Contato"), m.edicao(QStringLiteral("CONTATO")));
    f->addRow(QStringLiteral("Estabelecimento"), m.edicao(QStringLiteral("ESTAB")));
    f->addRow(QStringLiteral("Inscrição estadual"), m.edicao(QStringLiteral("INCEST")));
    f->addRow(QStringLiteral("Inscrição municipal"), m.edicao(QStringLiteral("InscriçãoMunicipal")));
    f->addRow(QStringLiteral("CNAE"), m.edicao(QStringLiteral("CNAE")));
    f->addRow(QStringLiteral("Suframa"), m.edicao(QStringLiteral("Suframa")));
    f->addRow(m.marca(QStringLiteral("Matriz"), QStringLiteral("É o estabelecimento Matriz")));
}

void TEdicaoFilial::ConstruirDocumentosFiscais()
{
    Montador m(this, &dtsTabelaEdicao);
    // Used for the NFe, CTe and MDFe pages, which edit the same four proxy columns. The suffix
    // keeps the object names apart.
    auto proxy = [&](QWidget *pagina, const QString &sufixo) {
        auto *g = new QGroupBox(QStringLiteral("Dados do proxy para acesso à internet (opcional)"), this);
        g->setObjectName(QStringLiteral("grpProxy") + sufixo);
        auto *f = new QFormLayout(g);
        f->addRow(QStringLiteral("Servidor:"), m.edicao(QStringLiteral("ServidorProxy"), QStringLiteral("edtServidorProxy") + sufixo));
        f->addRow(QStringLiteral("Porta:"), m.edicao(QStringLiteral("PortaProxy"), QStringLiteral("edtPortaProxy") + sufixo));
        f->addRow(QStringLiteral("Usuário:"), m.edicao(QStringLiteral("UsuárioProxy"), QStringLiteral("edtUsuarioProxy") + sufixo));
        QLineEdit *senha = m.segredo(QStringLiteral("edtSenhaProxy") + sufixo);
        // Collected so that SegredoDigitado can copy a typed password to the other pages and
        // CaixasSecretas can treat the boxes as one column.
        edtsSenhaProxy << senha;
        f->addRow(QStringLiteral("Senha:"), senha);
        pagina->layout()->addWidget(g);
    };
    // Every directory box is bound to its column: what is typed is kept and marks the row.
    auto diretorios = [&](QWidget *pagina, const QString &titulo, const QStringList &colunas, bool somenteLeitura,
                          const QString &sufixo) {
        auto *g = new QGroupBox(titulo, this);
        g->setObjectName(QStringLiteral("grpDiretorios") + sufixo);
        auto *f = new QFormLayout(g);
        // Captions and columns are matched by position, so colunas must hold the generated, signed
        // and authorised folders in that order, and no more than three of them.
        const QStringList legendas{QStringLiteral("Gerados:"), QStringLiteral("Assinados:"), QStringLiteral("Autorizados:")};
        for (int i = 0; i < colunas.size(); ++i)
            f->addRow(legendas[i], m.diretorio(colunas[i], QStringLiteral("edt") + colunas[i] + sufixo, somenteLeitura));
        pagina->layout()->addWidget(g);
    };

    tbsNFe = NovaPagina(pgcFilial, QStringLiteral("NFe"), QStringLiteral("tbsNFe"));
    {
        QFormLayout *f = m.formulario(tbsNFe);
        // Kept in a member because AplicarParametrosDaEmpresa enables it according to a company
        // parameter.
        edtNumeroNFE = m.edicao(QStringLiteral("NumeroNFE"));
        f->addRow(QStringLiteral("Número da próxima NFe"), edtNumeroNFE);
        f->addRow(QStringLiteral("Série padrão NFe"), m.edicao(QStringLiteral("SeriePadraoNfe")));
        f->addRow(QStringLiteral("Número da próxima NFe no SCAN"), m.edicao(QStringLiteral("NumeroNFESCAN")));
        f->addRow(QStringLiteral("Série da NFe no SCAN"), m.edicao(QStringLiteral("SerieNFESCAN")));
        f->addRow(QStringLiteral("Ambiente"), m.lista(QStringLiteral("AmbienteNFe20"), kAmbientes));
        f->addRow(QStringLiteral("Tipo de impressão do DANFE"), m.lista(QStringLiteral("TipoImpressãoDANFE"), kOrientacoes));
        f->addRow(QStringLiteral("Setor do contato do cliente para envio de e-mail"), m.edicao(QStringLiteral("SetorClienteParaEMail")));
        diretorios(tbsNFe, QStringLiteral(" Diretórios "),
                   {QStringLiteral("DiretórioNãoAssinadas20"), QStringLiteral("DiretórioAssinadas20"),
                    QStringLiteral("DiretórioAutorizadas20")},
                   false, QString());
        auto *dfe = new QGroupBox(QStringLiteral("DFe"), this);
        dfe->setObjectName(QStringLiteral("grpDFe"));
        auto *fd = new QFormLayout(dfe);
        fd->addRow(QStringLiteral("Diretório:"), m.diretorio(QStringLiteral("DiretórioDFe")));
        fd->addRow(QStringLiteral("Número do último NSU:"), m.edicao(QStringLiteral("ultNSURecebido")));
        tbsNFe->layout()->addWidget(dfe);
        auto *ctb = new QGroupBox(
            QStringLiteral("Contabilidade - Informação será enviada na tag autXML para acesso ao download do XML no site da receita"),
            this);
        ctb->setObjectName(QStringLiteral("grpContabilista"));
        auto *fc = new QFormLayout(ctb);
        // The same column is edited on the PAF/ECF page, where the controls get names of their
        // own.
        fc->addRow(QStringLiteral("Contabilista"),
                   m.pesquisa(QStringLiteral("Contabilista"), qryCadastros, QStringLiteral("Numcad"), QStringLiteral("Nomecad")));
        tbsNFe->layout()->addWidget(ctb);
        proxy(tbsNFe, QStringLiteral("NFe"));
        auto *g = new QGroupBox(QStringLiteral("Numeração por série"), this);
        g->setObjectName(QStringLiteral("grpNumSerie"));
        auto *v = new QVBoxLayout(g);
        grdNumSerie = new TGradeEdicao(this);
        grdNumSerie->setObjectName(QStringLiteral("grdNumSerie"));
        // Rows typed in this grid are checked by qryNumSerieBeforePost before they are posted.
        grdNumSerie->setDataSource(&dtsNumSerie);
        v->addWidget(grdNumSerie);
        tbsNFe->layout()->addWidget(g);
    }

    tbsCTe = NovaPagina(pgcFilial, QStringLiteral("CTe"), QStringLiteral("tbsCTe"));
    {
        QFormLayout *f = m.formulario(tbsCTe);
        // The boxes of this form, from the environment to the contact's sector, edit the same
        // columns as the NFe page, so a value changed here changes there too.
        f->addRow(QStringLiteral("Ambiente"), m.lista(QStringLiteral("AmbienteNFe20"), kAmbientes));
        f->addRow(QStringLiteral("Tipo de impressão do DACTE:"), m.lista(QStringLiteral("TipoImpressãoDANFE"), kOrientacoes));
        f->addRow(QStringLiteral("Número do próximo CTe:"), m.edicao(QStringLiteral("NumeroNFE"), QStringLiteral("edtNumeroCTE")));
        f->addRow(QStringLiteral("Número do próximo CTe no SCAN:"),
                  m.edicao(QStringLiteral("NumeroNFESCAN"), QStringLiteral("edtNumeroCTESCAN")));
        f->addRow(QStringLiteral("Série do CTe no SCAN:"), m.edicao(QStringLiteral("SerieNFESCAN"), QStringLiteral("edtSerieCTESCAN")));
        f->addRow(QStringLiteral("Setor do Contato do cliente para envio de e-mail:"),
                  m.edicao(QStringLiteral("SetorClienteParaEMail"), QStringLiteral("edtSetorClienteCTE")));
        auto *seguro = new QGroupBox(QStringLiteral("Seguro"), this);
        seguro->setObjectName(QStringLiteral("grpSeguro"));
        auto *fs = new QFormLayout(seguro);
        fs->addRow(QStringLiteral("Seguradora:"), m.edicao(QStringLiteral("SeguradoraCTE")));
        fs->addRow(QStringLiteral("Apólice:"), m.edicao(QStringLiteral("ApóliceCTE")));
        tbsCTe->layout()->addWidget(seguro);
        // A second form on the same page, so that RNTRC comes below the insurance group; rows
        // added to the first form would appear above it.
        auto *fr = m.formulario(tbsCTe);
        fr->addRow(QStringLiteral("RNTRC:"), m.edicao(QStringLiteral("RNTRCCTE")));
        // The CT-e shares the NF-e's folders: shown here, edited on the NF-e page.
        diretorios(tbsCTe, QStringLiteral(" Diretórios "),
                   {QStringLiteral("DiretórioNãoAssinadas20"), QStringLiteral("DiretórioAssinadas20"),
                    QStringLiteral("DiretórioAutorizadas20")},
                   true, QStringLiteral("CTe"));
        proxy(tbsCTe, QStringLiteral("CTe"));
    }

    tbsMDFe = NovaPagina(pgcFilial, QStringLiteral("MDFe"), QStringLiteral("tbsMDFe"));
    {
        QFormLayout *f = m.formulario(tbsMDFe);
        f->addRow(QStringLiteral("Número do próximo MDFe"), m.edicao(QStringLiteral("NumeroMDFE")));
        f->addRow(QStringLiteral("Ambiente"), m.lista(QStringLiteral("AmbienteMDFe"), kAmbientes));
        f->addRow(QStringLiteral("Tipo de impressão do DAMDFE"), m.lista(QStringLiteral("TipoImpressãoDAMDFE"), kOrientacoes));
        f->addRow(QStringLiteral("Setor do contato do cliente para envio de e-mail"),
                  m.edicao(QStringLiteral("SetorClienteParaEMail"), QStringLiteral("edtSetorClienteMDFE")));
        // The MDFe has folder columns of its own, so these boxes can be edited, unlike those of
        // the CTe page.
        diretorios(tbsMDFe, QStringLiteral(" Diretórios "),
                   {QStringLiteral("DiretórioNãoAssinadosMDFe"), QStringLiteral("DiretórioAssinadosMDFe"),
                    QStringLiteral("DiretórioAutorizadosMDFe")},
                   false, QString());
        proxy(tbsMDFe, QStringLiteral("MDFe"));
    }

    tbsNFCe = NovaPagina(pgcFilial, QStringLiteral("NFCe"), QStringLiteral("tbsNFCe"));
    {
        QFormLayout *f = m.formulario(tbsNFCe);
        f->addRow(QStringLiteral("Número da próxima NFCe"), m.edicao(QStringLiteral("NumeroNFCe")));
        f->addRow(QStringLiteral("Ambiente"), m.lista(QStringLiteral("AmbienteNFCe"), kAmbientes));
        // The CSC is a secret and reaches its column through AoGravarRegistro. The token below it
        // is an ordinary bound number, whose range AntesDeGravarRegistro checks.
        edtCSC = m.segredo(QStringLiteral("edtCSC"));
        f->addRow(QStringLiteral("CSC"), edtCSC);
        f->addRow(QStringLiteral("Token"), m.edicao(QStringLiteral("TokenCSC")));
        f->addRow(QStringLiteral("Série padrão NFCe"), m.edicao(QStringLiteral("SeriePadraoNFCe")));
        diretorios(tbsNFCe, QStringLiteral(" Diretórios "),
                   {QStringLiteral("DiretórioNãoAssinadosNFCe"), QStringLiteral("DiretórioAssinadosNFCe"),
                    QStringLiteral("DiretórioAutorizadosNFCe")},
                   false, QString());
    }

    tbsNFSe = NovaPagina(pgcFilial, QStringLiteral("NFSe"), QStringLiteral("tbsNFSe"));
    {
        QFormLayout *f = m.formulario(tbsNFSe);
        f->addRow(QStringLiteral("Regime especial tributário"), m.lista(QStringLiteral("RegimeEspecialTributarioPBH")));
        f->addRow(m.marca(QStringLiteral("IncentivadorCultural"), QStringLiteral("Incentivador cultural")));
        f->addRow(QStringLiteral("Ambiente"), m.lista(QStringLiteral("AmbienteNFSe"), kAmbientes));
        // The label is made by hand, and not by addRow from a text, so that
        // AplicarParametrosDaEmpresa can hide it together with its box.
        lblRaizCNPJ = new QLabel(QStringLiteral("Raíz do CNPJ"), this);
        lblRaizCNPJ->setObjectName(QStringLiteral("lblRaizCNPJ"));
        edtRaizCNPJ = m.edicao(QStringLiteral("RaizCNPJ"));
        f->addRow(lblRaizCNPJ, edtRaizCNPJ);
        f->addRow(QStringLiteral("Pasta RPS:"), m.diretorio(QStringLiteral("DiretórioGravaçãoRPS")));
        f->addRow(QStringLiteral("Pasta Schemas:"), m.diretorio(QStringLiteral("DiretórioSchemasNFSe")));
        auto *nacional = new QGroupBox(QStringLiteral("NFSe Nacional"), this);
        nacional->setObjectName(QStringLiteral("pnlNFSeNacional"));
        auto *fn = new QFormLayout(nacional);
        fn->addRow(QStringLiteral("Regime de Apuração Tributária pelo Simples Nacional"), m.lista(QStringLiteral("regApTribSN")));
        fn->addRow(QStringLiteral("Tipos de Regimes Especiais de Tributação Municipal"), m.lista(QStringLiteral("regEspTrib")));
        fn->addRow(QStringLiteral("Impressão digital do certificado digital:"), m.edicao(QStringLiteral("ImpressaoDigitalCertificado")));
        tbsNFSe->layout()->addWidget(nacional);
        // The certificate file and its password: a panel this window never shows.
        pnlCertificado = new QWidget(this);
        pnlCertificado->setObjectName(QStringLiteral("pnlCertificado"));
        auto *fc = new QFormLayout(pnlCertificado);
        edtCertificadoDigital = m.edicao(QStringLiteral("CertificadoDigital"));
        fc->addRow(QStringLiteral("Certificado digital:"), edtCertificadoDigital);
        edtSenhaCertificado = m.segredo(QStringLiteral("edtSenhaCertificado"));
        fc->addRow(QStringLiteral("Senha certificado:"), edtSenhaCertificado);
        tbsNFSe->layout()->addWidget(pnlCertificado);
        // Although hidden, the password box is part of CaixasSecretas, so a save still takes care
        // of the column SenhaCertificado.
        pnlCertificado->setVisible(false);
    }
    // The stretch comes after the groups and pushes them to the top. A widget added to these
    // layouts later on would land below it.
    for (QWidget *p : {tbsNFe, tbsCTe, tbsMDFe, tbsNFCe, tbsNFSe})
        static_cast<QVBoxLayout *>(p->layout())->addStretch();
}

void TEdicaoFilial::ConstruirEmailELogotipo()
{
    Montador m(this, &dtsTabelaEdicao);
    tbsEmail = NovaPagina(pgcFilial, QStringLiteral("E-mail"), QStringLiteral("tbsEmail"));
    {
        // Returns the form of a new group appended to the page, so the groups appear in the order
        // of the calls.
        auto grupo = [&](const QString &titulo, const QString &nome) {
            auto *g = new QGroupBox(titulo, this);
            g->setObjectName(nome);
            tbsEmail->layout()->addWidget(g);
            return new QFormLayout(g);
        };
        QFormLayout *u = grupo(QStringLiteral("Informações do Usuário"), QStringLiteral("grpUsuario"));
        u->addRow(QStringLiteral("Nome:"), m.edicao(QStringLiteral("NomeParaEmail")));
        u->addRow(QStringLiteral("Endereço de Email:"), m.edicao(QStringLiteral("Email")));
        QFormLayout *s = grupo(QStringLiteral("Informações do servidor de saída (SMTP)"), QStringLiteral("grpServidor"));
        s->addRow(QStringLiteral("Servidor:"), m.edicao(QStringLiteral("SMTPHost")));
        s->addRow(QStringLiteral("Porta:"), m.edicao(QStringLiteral("SMTPPorta")));
        s->addRow(QStringLiteral("TLS"), m.lista(QStringLiteral("SMTPTLS"), QStringLiteral("Não;Explícita;Implícita")));
        s->addRow(m.marca(QStringLiteral("SMTPSSL"), QStringLiteral("Usar conexão criptografada (SSL)")));
        QFormLayout *l = grupo(QStringLiteral("Informações de Logon"), QStringLiteral("grpLogon"));
        l->addRow(QStringLiteral("Nome de usuário:"), m.edicao(QStringLiteral("UsuarioLogonEmail")));
        edtSenhaLogonEmail = m.segredo(QStringLiteral("edtSenhaLogonEmail"));
        l->addRow(QStringLiteral("Senha:"), edtSenhaLogonEmail);
        static_cast<QVBoxLayout *>(tbsEmail->layout())->addStretch();
    }

    tbsLogotipo = NovaPagina(pgcFilial, QStringLiteral("Logotipo"), QStringLiteral("tbsLogotipo"));
    {
        imgLogotipo = new QLabel(this);
        imgLogotipo->setObjectName(QStringLiteral("imgLogotipo"));
        imgLogotipo->setAlignment(Qt::AlignCenter);
        // MostrarLogotipo scales the picture to the label's size, so this is also the least area a
        // logo can be fitted into.
        imgLogotipo->setMinimumSize(200, 120);
        // With this policy the label's own actions form its context menu, so adding the action
        // below is enough.
        imgLogotipo->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *buscar = new QAction(QStringLiteral("Buscar..."), imgLogotipo);
        buscar->setObjectName(QStringLiteral("ppiBuscarLogotipo"));
        // The handler can throw EErro, for example for a picture that cannot be read, so it is
        // connected through Protegido.
        connect(buscar, &QAction::triggered, this,
                Protegido(this, QStringLiteral("TEdicaoFilial::ppiBuscarLogotipoClick"), [this] { ppiBuscarLogotipoClick(); }));
        imgLogotipo->addAction(buscar);
        tbsLogotipo->layout()->addWidget(imgLogotipo);
    }

    // Built for all companies, so its controls exist in any case; AplicarParametrosDaEmpresa
    // decides whether the page is shown.
    tbsPafEcf = NovaPagina(pgcFilial, QStringLiteral("PAF/ECF Avanço"), QStringLiteral("tbsPafEcf"));
    {
        QFormLayout *f = m.formulario(tbsPafEcf);
        f->addRow(QStringLiteral("Pasta Reqs"), m.diretorio(QStringLiteral("PastaReqsAvanco")));
        f->addRow(QStringLiteral("Pasta Resp"), m.diretorio(QStringLiteral("PastaRespAvanco")));
        f->addRow(QStringLiteral("Loja"), m.edicao(QStringLiteral("LojaAvanco")));
        f->addRow(QStringLiteral("Número de série do ECF"), m.edicao(QStringLiteral("SerieECF")));
        auto *g = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
        g->setObjectName(QStringLiteral("grpDadosContabilista"));
        auto *fg = new QFormLayout(g);
        TDBEdicao *codigo = nullptr;
        TDBEdicaoPesquisa *combo = nullptr;
        fg->addRow(QStringLiteral("Cadastro"), m.pesquisa(QStringLiteral("Contabilista"), qryCadastros, QStringLiteral("Numcad"),
                                                         QStringLiteral("Nomecad"), &codigo, &combo));
        // Renamed because the NFe page already has a pair for Contabilista with the names made
        // from the column.
        codigo->setObjectName(QStringLiteral("edtContabilistaPaf"));
        combo->setObjectName(QStringLiteral("cbxContabilistaPaf"));
        fg->addRow(QStringLiteral("Inscrição no CRC"), m.edicao(QStringLiteral("CRCCOntabilista")));
        tbsPafEcf->layout()->addWidget(g);
        lblEditarModeloSintegraAvanco = new QPushButton(QStringLiteral("Editar modelo do Sintegra Avanço"), this);
        lblEditarModeloSintegraAvanco->setObjectName(QStringLiteral("lblEditarModeloSintegraAvanco"));
        lblEditarModeloSintegraAvanco->setFlat(true);
        connect(lblEditarModeloSintegraAvanco, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoFilial::lblEditarModeloSintegraAvancoClick"),
                          [this] { lblEditarModeloSintegraAvancoClick(); }));
        tbsPafEcf->layout()->addWidget(lblEditarModeloSintegraAvanco);
        static_cast<QVBoxLayout *>(tbsPafEcf->layout())->addStretch();
    }

    tbsManutencao = NovaPagina(pgcFilial, QStringLiteral("Manutenção"), QStringLiteral("tbsManutencao"));
    {
        QFormLayout *f = m.formulario(tbsManutencao);
        f->addRow(QStringLiteral("e-mail Impressora"), m.edicao(QStringLiteral("EmailImpressora")));
        tbsManutencao->layout()->addWidget(new QLabel(QStringLiteral("Orientações gerais de segurança para a filial"), this));
        memOrientacoes = new QPlainTextEdit(this);
        memOrientacoes->setObjectName(QStringLiteral("memOrientacoes"));
        // Links a plain text box to its field: one function gives the link the box's text and the
        // other shows the field's text in the box.
        auto *link = new ui::FieldLink(memOrientacoes);
        link->setAccess({[this] { return memOrientacoes->toPlainText(); },
                         [this](const QString &t) {
                             // Signals are held back while the field's text is put into the box.
                             // Otherwise textChanged would take the display of a row for typing
                             // and put that row into editing.
                             const QSignalBlocker b(memOrientacoes);
                             memOrientacoes->setPlainText(t);
                         }});
        link->setDataSource(&dtsTabelaEdicao);
        link->setFieldName(QStringLiteral("OrientacoesDeSeguranca"));
        // edit() comes before setModified because the row has to accept changes first. If the link
        // is inactive or the row cannot be edited, nothing is marked.
        connect(memOrientacoes, &QPlainTextEdit::textChanged, this, [link] {
            if (link->active() && link->edit())
                link->setModified();
        });
        tbsManutencao->layout()->addWidget(memOrientacoes);
    }
}

void TEdicaoFilial::ConstruirParametros()
{
    Montador m(this, &dtsTabelaEdicao);
    tbsParametros = NovaPagina(pgcFilial, QStringLiteral("Parametros"), QStringLiteral("tbsParametros"));
    pgcParametros = new QTabWidget(this);
    pgcParametros->setObjectName(QStringLiteral("pgcParametros"));
    tbsParametros->layout()->addWidget(pgcParametros);

    tbsFinanceiro = NovaPagina(pgcParametros, QStringLiteral("Financeiro"), QStringLiteral("tbsFinanceiro"));
    {
        // Pairs of column and caption. The boxes made from them are gathered in cbxsFinanceiro, so
        // that one company parameter can enable or disable them together.
        const std::pair<const char *, const char *> marcas[] = {
            {"RealizaçãoObrigatória", "Não permitir lançamentos sem realização prévia de previsões"},
            {"ValorPrevistoFixo", "Não permitir alterações nos lançamentos de previsões"},
            {"PermitirAlterarCatPrevista", "Permitir alterar categoria prevista"},
            {"PermitirAlterarCCustoPrevista", "Permitir alterar centro de custo previsto"}};
        for (const auto &[coluna, legenda] : marcas) {
            TDBCaixaMarcacao *c = m.marca(QString::fromUtf8(coluna), QString::fromUtf8(legenda));
            cbxsFinanceiro << c;
            tbsFinanceiro->layout()->addWidget(c);
        }
        static_cast<QVBoxLayout *>(tbsFinanceiro->layout())->addStretch();
    }

    tbsTributos = NovaPagina(pgcParametros, QStringLiteral("Tributos"), QStringLiteral("tbsTributos"));
    pgcTributos = new QTabWidget(this);
    pgcTributos->setObjectName(QStringLiteral("pgcTributos"));
    tbsTributos->layout()->addWidget(pgcTributos);
    {
        QWidget *geral = NovaPagina(pgcTributos, QStringLiteral("Geral"), QStringLiteral("tbsGeral"));
        QFormLayout *f = m.formulario(geral);
        cbxRegimeTributario = m.lista(QStringLiteral("OptanteSimplesNacional"));
        cbxRegimeTributario->setObjectName(QStringLiteral("edtRegimeTributario"));
        // eventFilter runs edtRegimeTributarioExit when the focus leaves this combo, in addition
        // to the connection below.
        cbxRegimeTributario->installEventFilter(this);
        // after the combo's own handler has written the choice
        connect(cbxRegimeTributario, &QComboBox::activated, this,
                Protegido(this, QStringLiteral("TEdicaoFilial::edtRegimeTributarioExit"), [this] { edtRegimeTributarioExit(); }));
        f->addRow(QStringLiteral("Código do Regime Tributário"), cbxRegimeTributario);
        // Open for choice only under the regimes S and E. TabelaEdicaoDataChange applies that when
        // a row is shown and edtRegimeTributarioExit when the regime changes.
        cbxTipoSimplesNacional = m.lista(QStringLiteral("TipoSimplesNacional"));
        f->addRow(QStringLiteral("Optante do Simples Nacional"), cbxTipoSimplesNacional);
        f->addRow(QStringLiteral("Código da Filial no TAF/Totvs"), m.edicao(QStringLiteral("Filialtaf")));
        f->addRow(QStringLiteral("Código da Filial no Domínio"), m.edicao(QStringLiteral("CodigoDominio")));
        static_cast<QVBoxLayout *>(geral->layout())->addStretch();
    }
    {
        QWidget *icms = NovaPagina(pgcTributos, QStringLiteral("ICMS/IPI"), QStringLiteral("tbsICMSIPI"));
        auto *efd = new QGroupBox(QStringLiteral("EFD ICMS/IPI"), this);
        efd->setObjectName(QStringLiteral("grpEFDICMSIPI"));
        auto *f = new QFormLayout(efd);
        f->addRow(QStringLiteral("Perfil de apresentação"), m.lista(QStringLiteral("PerfilEFD")));
        // A change of this column comes back through TabelaEdicaoDataChange and opens or closes
        // the industrial classification below.
        cbxAtividadeEFD = m.lista(QStringLiteral("AtividadeEFD"));
        f->addRow(QStringLiteral("Tipo de Atividade"), cbxAtividadeEFD);
        f->addRow(QStringLiteral("Água canalizada - Classe de consumo"), m.lista(QStringLiteral("ClasseConsumoÁgua")));
        f->addRow(QStringLiteral("Gás - Classe de consumo"), m.lista(QStringLiteral("ClasseConsumoGás")));
        f->addRow(QStringLiteral("Energia  elétrica - Classe de consumo"), m.lista(QStringLiteral("ClasseConsumoEnergia")));
        f->addRow(QStringLiteral("Comunicação - Assinante"), m.lista(QStringLiteral("TipoAssinante")));
        f->addRow(QStringLiteral("Tipo de ligação"), m.lista(QStringLiteral("TipoLigação")));
        f->addRow(QStringLiteral("Grupo de tensão"), m.lista(QStringLiteral("GrupoTensão")));
        // Kept in a local, like mesSaida and reduzida, for the click handler shared by five boxes
        // further down.
        TDBCaixaMarcacao *ciap = m.marca(QStringLiteral("GerarCIAPEFD"), QStringLiteral("Gerar dados do CIAP"));
        f->addRow(ciap);
        TDBCaixaMarcacao *mesSaida = m.marca(QStringLiteral("ApurarCIAPMêsSaída"), QStringLiteral("Apropriar ICMS no mês da saída"));
        f->addRow(mesSaida);
        f->addRow(QStringLiteral("Apropriação do crédito do ICMS"), m.lista(QStringLiteral("ApurarCIAPBemComponente")));
        cbxClassificacaoIndustrial = m.lista(QStringLiteral("CLAS_ESTAB_IND"));
        f->addRow(QStringLiteral("Classificação industrial"), cbxClassificacaoIndustrial);
        icms->layout()->addWidget(efd);
        auto *rec = new QGroupBox(QStringLiteral("ICMS - Recolhimento Efetivo"), this);
        rec->setObjectName(QStringLiteral("grpRecolhimentoEfetivo"));
        auto *fr = new QFormLayout(rec);
        fr->addRow(new QLabel(QStringLiteral("Observações fiscais padrões"), this));
        fr->addRow(QStringLiteral("Débito:"), m.pesquisa(QStringLiteral("ObservaçãoFiscalDébitoSubApuração"), qryObservacoes,
                                                         QStringLiteral("codobs"), QStringLiteral("descobs")));
        fr->addRow(QStringLiteral("Crédito:"), m.pesquisa(QStringLiteral("ObservaçãoFiscalCréditoSubApuração"), qryObservacoes,
                                                          QStringLiteral("codobs"), QStringLiteral("descobs")));
        fr->addRow(QStringLiteral("Estorno de Crédito:"),
                   m.pesquisa(QStringLiteral("ObservaçãoFiscalEstornoCréditoSubApuração"), qryObservacoes,
                              QStringLiteral("codobs"), QStringLiteral("descobs")));
        icms->layout()->addWidget(rec);
        QFormLayout *fo = m.formulario(icms);
        TDBCaixaMarcacao *reduzida =
            m.marca(QStringLiteral("BaseCálculoICMSReduzida"), QStringLiteral("Base de cálculo do ICMS reduzida"));
        fo->addRow(reduzida);
        // AplicarParametrosDaEmpresa shows or hides this box and the IPI one by the company's
        // fiscal data parameters.
        cbxPedagioTributado = m.marca(QStringLiteral("PedTributDeICMSEmConhDeTransp"),
                                      QStringLiteral("Pedágio tributado de ICMS em Conhecimento de Transportes"));
        fo->addRow(cbxPedagioTributado);
        cbxSemCreditoIPI = m.marca(QStringLiteral("SemCreditoIPI"), QStringLiteral("Sem crédito do IPI nas entradas"));
        fo->addRow(cbxSemCreditoIPI);
        fo->addRow(m.marca(QStringLiteral("LimiteSimplesEstourado"), QStringLiteral("Limite do simples nacional estourado")));
        fo->addRow(QStringLiteral("Alíquota Aplicável ICMS SN  (%)"), m.edicao(QStringLiteral("AlíquotaAplicávelSN")));
        lblEditarModeloArquivoFiscal = new QPushButton(QStringLiteral("Editar modelo do arquivo fiscal"), this);
        lblEditarModeloArquivoFiscal->setObjectName(QStringLiteral("lblEditarModeloArquivoFiscal"));
        lblEditarModeloArquivoFiscal->setFlat(true);
        connect(lblEditarModeloArquivoFiscal, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoFilial::lblEditarModeloArquivoFiscalClick"),
                          [this] { lblEditarModeloArquivoFiscalClick(); }));
        fo->addRow(lblEditarModeloArquivoFiscal);
        static_cast<QVBoxLayout *>(icms->layout())->addStretch();
        // Five boxes recompute the recoverable ICMS account, as the form wires them.
        cbxContabilizarICMSRecuperar =
            m.marca(QStringLiteral("ContabilizarICMSEntrada"), QStringLiteral("Contabilizar ICMS a recuperar"));
        // The handler reads only the state of cbxContabilizarICMSRecuperar, so a click on one of
        // the other four applies that same state again.
        for (TDBCaixaMarcacao *c : {cbxContabilizarICMSRecuperar, ciap, mesSaida, reduzida, cbxSemCreditoIPI})
            connect(c, &QCheckBox::clicked, this,
                    Protegido(this, QStringLiteral("TEdicaoFilial::cbxContabilizarICMSRecuperarClick"),
                              [this] { cbxContabilizarICMSRecuperarClick(); }));
    }
    {
        tbsPisCofins = NovaPagina(pgcTributos, QStringLiteral("PIS/COFINS"), QStringLiteral("tbsPISCOFINS"));
        auto *g = new QGroupBox(QStringLiteral("EFD PIS/COFINS"), this);
        g->setObjectName(QStringLiteral("grpEFDPisCofins"));
        // Kept so that AplicarParametrosDaEmpresa can hide the whole group when the company does
        // not calculate PIS.
        grpEFDPisCofins = g;
        auto *f = new QFormLayout(g);
        f->addRow(QStringLiteral("Natureza da Pessoa Jurídica"), m.lista(QStringLiteral("IND_NAT_PJ")));
        f->addRow(QStringLiteral("Tipo de Atividade"), m.lista(QStringLiteral("IND_ATIV")));
        f->addRow(QStringLiteral("Apropriação de Crédito"), m.lista(QStringLiteral("IND_APRO_CRED")));
        f->addRow(QStringLiteral("Tipo de Contribuição"), m.lista(QStringLiteral("COD_TIPO_CONT")));
        f->addRow(QStringLiteral("Incidência Tributária"), m.lista(QStringLiteral("CálculoPISCOFINS")));
        tbsPisCofins->layout()->addWidget(g);
        static_cast<QVBoxLayout *>(tbsPisCofins->layout())->addStretch();
    }
    {
        QWidget *iss = NovaPagina(pgcTributos, QStringLiteral("ISS"), QStringLiteral("tbsISS"));
        QFormLayout *f = m.formulario(iss);
        f->addRow(QStringLiteral("Destino ISS:"),
                  m.pesquisa(QStringLiteral("ForISS"), qryCadastros, QStringLiteral("Numcad"), QStringLiteral("Nomecad")));
        // Builds the list 1;2;3 and so on up to 31, in the form the value-list combo takes.
        QStringList dias;
        for (int d = 1; d <= 31; ++d)
            dias << QString::number(d);
        f->addRow(QStringLiteral("Dia do vencimento do ISS"), m.lista(QStringLiteral("DiaVencISS"), dias.join(u';')));
        static_cast<QVBoxLayout *>(iss->layout())->addStretch();
    }
    {
        QWidget *reinf = NovaPagina(pgcTributos, QStringLiteral("REINF"), QStringLiteral("tbsREINF"));
        QFormLayout *f = m.formulario(reinf);
        // Ticked stores 1 and unticked 2 here, unlike the default S and N and unlike the 1 and 0
        // of the two boxes below.
        f->addRow(m.marca(QStringLiteral("reinf_ambiente"), QStringLiteral("Ambiente de produção"), QStringLiteral("1"),
                          QStringLiteral("2")));
        f->addRow(QStringLiteral("Classificação tributária"), m.lista(QStringLiteral("reinf_classTrib")));
        f->addRow(m.marca(QStringLiteral("IND_DESONERACAO"),
                          QStringLiteral("Desoneração da folha pela CPRB.  Empresa enquadrada nos termos da Lei 12.546/2011."),
                          QStringLiteral("1"), QStringLiteral("0")));
        f->addRow(m.marca(QStringLiteral("reinf_indEscrituracao"), QStringLiteral("Empresa obrigada à ECD "), QStringLiteral("1"),
                          QStringLiteral("0")));
        f->addRow(QStringLiteral("Contato (R1000)"),
                  m.pesquisa(QStringLiteral("reinf_Contato"), qryCadastros, QStringLiteral("Numcad"), QStringLiteral("Nomecad")));
        f->addRow(QStringLiteral("Responsável (R2099)"), m.pesquisa(QStringLiteral("reinf_Responsavel"), qryCadastros,
                                                                    QStringLiteral("Numcad"), QStringLiteral("Nomecad")));
        static_cast<QVBoxLayout *>(reinf->layout())->addStretch();
    }

    tbsContabilidade = NovaPagina(pgcParametros, QStringLiteral("Contabilidade"), QStringLiteral("tbsContabilidade"));
    {
        // Three columns: the caption, the account with its lookup, and the button that edits the
        // history expression.
        auto *grade = new QGridLayout;
        int linha = 0;
        for (const LinhaContabil &l : kContabilidade) {
            const QString conta = QString::fromUtf8(l.conta);
            const QString historico = QString::fromUtf8(l.historico);
            const QString titulo = QString::fromUtf8(l.titulo);
            grade->addWidget(new QLabel(QString::fromUtf8(l.legenda), this), linha, 0);
            TDBEdicao *codigo = nullptr;
            TDBEdicaoPesquisa *combo = nullptr;
            grade->addWidget(m.pesquisa(conta, qryContas, QStringLiteral("a01_codcta"), QStringLiteral("a01_descta"), &codigo, &combo),
                             linha, 1);
            auto *h = new QPushButton(QStringLiteral("H"), this);
            h->setObjectName(QStringLiteral("lbl") + historico);
            h->setToolTip(QStringLiteral("Definir expressão do histórico contábil"));
            h->setFlat(true);
            h->setMaximumWidth(24);
            // historico and titulo are captured by value, because they are locals of this turn of
            // the loop and gone when the button is clicked.
            connect(h, &QPushButton::clicked, this,
                    Protegido(this, QStringLiteral("TEdicaoFilial::lblHistoricoClick"),
                              [this, historico, titulo] { EditarHistorico(historico, titulo); }));
            grade->addWidget(h, linha, 2);
            // Of all the accounts only this pair is enabled and disabled by a box, so its two
            // controls are kept in members.
            if (conta == u"CODCTAdoICMSaRECUPERAR") {
                edtContaICMSRecuperar = codigo;
                cbxContaICMSRecuperar = combo;
            }
            ++linha;
        }
        static_cast<QVBoxLayout *>(tbsContabilidade->layout())->addLayout(grade);
        // Adding the box to this layout also makes the page its parent, so it shows here below the
        // accounts and not on the ICMS/IPI page where it was created.
        tbsContabilidade->layout()->addWidget(cbxContabilizarICMSRecuperar);
        static_cast<QVBoxLayout *>(tbsContabilidade->layout())->addStretch();
    }

    // Holds no controls; AplicarParametrosDaEmpresa hides it.
    tbsCompras = NovaPagina(pgcParametros, QStringLiteral("Compras"), QStringLiteral("tbsCompras"));

    tbsEstoque = NovaPagina(pgcParametros, QStringLiteral("Estoque"), QStringLiteral("tbsEstoque"));
    {
        // Both negative-stock boxes are members because AplicarParametrosDaEmpresa enables them
        // only when average cost is in use.
        cbxEstoqueNegativoLocal = m.marca(QStringLiteral("EstoqueNegativoLocal"), QStringLiteral("Permitir estoque negativo por local"));
        cbxEstoqueNegativoFilial =
            m.marca(QStringLiteral("EstoqueNegativoFilial"), QStringLiteral("Permitir estoque negativo nesta filial"));
        tbsEstoque->layout()->addWidget(cbxEstoqueNegativoLocal);
        tbsEstoque->layout()->addWidget(cbxEstoqueNegativoFilial);
        QFormLayout *f = m.formulario(tbsEstoque);
        lblCodigoARIANP = new QLabel(QStringLiteral("Código do Agente Regulado Informante - ANP"), this);
        lblCodigoARIANP->setObjectName(QStringLiteral("lblCodigoARIANP"));
        edtCodigoARIANP = m.edicao(QStringLiteral("CódigoARIANP"), QStringLiteral("edtCodigoARIANP"));
        f->addRow(lblCodigoARIANP, edtCodigoARIANP);
        static_cast<QVBoxLayout *>(tbsEstoque->layout())->addStretch();
    }

    // The branch's messaging instance and its connection at the gateway; the page stays hidden.
    tbsMalaDireta = NovaPagina(pgcFilial, QStringLiteral("Mala Direta"), QStringLiteral("tbsMalaDireta"));
    {
        QFormLayout *f = m.formulario(tbsMalaDireta);
        f->addRow(QStringLiteral("Instância"), m.edicao(QStringLiteral("IdMalaDireta")));
        edtTokenMalaDireta = m.segredo(QStringLiteral("edtTokenMalaDireta"));
        f->addRow(QStringLiteral("Token"), edtTokenMalaDireta);
        TDBEdicao *telefone = m.edicao(QStringLiteral("TelefoneMalaDireta"));
        // This box and the next are bound but belong to no layout. Left visible, they would be
        // drawn at the window's top left corner, over the other controls.
        telefone->setVisible(false);
        TDBEdicao *url = m.edicao(QStringLiteral("URLMalaDireta"));
        url->setVisible(false);

        auto *botoes = new QHBoxLayout;
        btnqrCode = new QPushButton(QStringLiteral("Buscar qrCode"), this);
        btnqrCode->setObjectName(QStringLiteral("btnqrCode"));
        btnqrCode->setAutoDefault(false);
        btnDesconectar = new QPushButton(QStringLiteral("Desconectar"), this);
        btnDesconectar->setObjectName(QStringLiteral("btnDesconectar"));
        btnDesconectar->setAutoDefault(false);
        botoes->addWidget(btnqrCode);
        botoes->addWidget(btnDesconectar);
        botoes->addStretch();
        f->addRow(botoes);
        imgQrCode = new QLabel(this);
        imgQrCode->setObjectName(QStringLiteral("imgQrCode"));
        imgQrCode->setFixedSize(276, 276);
        imgConectado = CriarImagemDeConectado(this, QStringLiteral("imgConectado"));
        auto *imagens = new QHBoxLayout;
        imagens->addWidget(imgQrCode);
        imagens->addWidget(imgConectado);
        imagens->addStretch();
        f->addRow(imagens);
        // The panel is given the two buttons and the two images, so it is created after them.
        // TabelaEdicaoDataChange tests this pointer before it resets the panel's look.
        painelMalaDireta_ = std::make_unique<TPainelMalaDireta>(btnqrCode, btnDesconectar, imgQrCode, imgConectado);
        painelMalaDireta_->MostrarInicial();
        connect(btnqrCode, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoFilial::btnqrCodeClick"), [this] { btnqrCodeClick(); }));
        connect(btnDesconectar, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoFilial::btnDesconectarClick"), [this] { btnDesconectarClick(); }));
    }
}

void TEdicaoFilial::AplicarParametrosDaEmpresa()
{
    OcultarPagina(pgcParametros, tbsContabilidade);
    OcultarPagina(pgcParametros, tbsCompras);
    OcultarPagina(pgcFilial, tbsMalaDireta);
    OcultarPagina(pgcFilial, tbsPafEcf);
    // The page is hidden just above for all and brought back only where this customisation
    // applies.
    if (PersonalizacaoCliente16())
        pgcFilial->setTabVisible(pgcFilial->indexOf(tbsPafEcf), true);
    const bool raiz = PersonalizacaoCliente23() || PersonalizacaoCliente14();
    lblRaizCNPJ->setVisible(raiz);
    edtRaizCNPJ->setVisible(raiz);

    // Only an explicit N enables the box; with the parameter absent or empty it stays disabled.
    edtNumeroNFE->setEnabled(Parametro(QStringLiteral("GravarNumeracaoNFPorEstacao")) == u"N");
    // The opposite default: an absent parameter counts as yes, and only N disables the four boxes.
    const bool previsao = Parametro(QStringLiteral("UsarPrevisão")) != u"N";
    for (TDBCaixaMarcacao *c : std::as_const(cbxsFinanceiro))
        c->setEnabled(previsao);
    const QString fiscaisEmCompraVenda = Parametro(QStringLiteral("DadosFiscaisEmCompraVenda"));
    const QString fiscaisEmCompra = Parametro(QStringLiteral("DadosFiscaisEmCompra"));
    // Only the text "Não" counts as no fiscal data, so an absent parameter shows the toll box.
    const bool comDados = fiscaisEmCompraVenda != u"Não";
    cbxPedagioTributado->setVisible(comDados);
    // Needs fiscal data in use and one of the two purchase settings that include IPI. With "ICMS"
    // alone, or with no setting, the box stays hidden.
    cbxSemCreditoIPI->setVisible(comDados && (fiscaisEmCompra == u"ICMS e IPI" ||
                                              fiscaisEmCompra == u"ICMS, IPI e substituição tributária"));
    // Raised to capitals before the test, so s and S both show the group. An absent parameter
    // hides it.
    grpEFDPisCofins->setVisible(Parametro(QStringLiteral("CalcularPIS")).toUpper() == u"S");
    const bool dpmp = Parametro(QStringLiteral("GerarDPMP")).toUpper() == u"S";
    lblCodigoARIANP->setVisible(dpmp);
    edtCodigoARIANP->setVisible(dpmp);
    // Only N disables the two negative-stock boxes; an absent parameter leaves them enabled.
    const bool custoMedio = Parametro(QStringLiteral("UsarCustoMedio")) != u"N";
    cbxEstoqueNegativoLocal->setEnabled(custoMedio);
    cbxEstoqueNegativoFilial->setEnabled(custoMedio);
}

void TEdicaoFilial::AbrirConsultas()
{
    // A lookup whose table this database lacks leaves its combos empty and disabled.
    for (db::Dataset *d : {&qryEstados, &qryPaises, &qryCadastros, &qryObservacoes, &qryContas}) {
        bool aberta = false;
        // The try is inside the loop, so a lookup that fails to open does not keep the others from
        // opening.
        try {
            d->open();
            aberta = true;
        } catch (const std::exception &) {
        }
        // Several combos can share one dataset, as those over the registrations do, so all the
        // lookup combos of the window are compared with it.
        for (TDBEdicaoPesquisa *p : findChildren<TDBEdicaoPesquisa *>())
            if (p->LookupTable() == d) {
                if (aberta)
                    p->CarregarLista();
                else
                    p->setEnabled(false);
            }
    }
    // The country box is a free list and not a lookup combo, so the loop above does not fill it.
    if (qryPaises.isActive()) {
        // Items added to an empty combo can change its current text. Signals are held back so that
        // this does not reach the field, and the text saved here is put back after the filling.
        const QSignalBlocker b(edtPais);
        const QString texto = edtPais->currentText();
        for (qryPaises.first(); !qryPaises.eof(); qryPaises.next())
            edtPais->addItem(qryPaises.field(0).asString());
        edtPais->setEditText(texto);
    }
}

bool TEdicaoFilial::eventFilter(QObject *objeto, QEvent *evento)
{
    // The city list depends on the state, so it is refilled on entering the box and not when the
    // window opens.
    if (evento->type() == QEvent::FocusIn && (objeto == edtCidade || (edtCidade && objeto == edtCidade->lineEdit())))
        ExecutarProtegido(this, QStringLiteral("TEdicaoFilial::edtCidadeEnter"), [this] { edtCidadeEnter(); });
    // Covers leaving the combo without choosing an item, when activated is not emitted.
    if (evento->type() == QEvent::FocusOut && objeto == cbxRegimeTributario)
        ExecutarProtegido(this, QStringLiteral("TEdicaoFilial::edtRegimeTributarioExit"), [this] { edtRegimeTributarioExit(); });
    // The event is passed on and not consumed, because the controls still need it for their own
    // focus handling.
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoFilial::edtCidadeEnter()
{
    // Clearing and refilling change the combo's text for a moment. With signals on, that could
    // pass for typing and alter the CIDADE of the row.
    const QSignalBlocker b(edtCidade);
    const QString texto = edtCidade->currentText();
    edtCidade->clear();
    // Opened afresh at each entry, since the state on the row may have changed since the last one.
    qryCidades.close();
    qryCidades.paramByName(QStringLiteral("ESTADO")).setValue(TabelaEdicao.fieldByName(QStringLiteral("ESTADO")).asString());
    try {
        qryCidades.open();
    } catch (const std::exception &) {
        // After a failed query the list is empty but the box is not: the city it showed is put
        // back.
        edtCidade->setEditText(texto);
        return;
    }
    for (qryCidades.first(); !qryCidades.eof(); qryCidades.next())
        edtCidade->addItem(qryCidades.field(0).asString());
    // Comes last because filling an emptied combo selects its first item, which would replace the
    // branch's city.
    edtCidade->setEditText(texto);
}

// campo is null when the row as a whole came up and names the field when a single value changed.
// The first case refreshes all that depends on the row, the second only what depends on that
// field.
void TEdicaoFilial::TabelaEdicaoDataChange(db::Field *campo)
{
    if (!TabelaEdicao.isActive())
        return;
    if (!campo) {
        // a new current row
        if (!editandoPorSegredo_ && TabelaEdicao.state() != db::DatasetState::Edit) {
            // Skipped while the row is in Edit, and while SegredoDigitado is starting an edit,
            // because the boxes then hold text typed for this branch that is not saved yet.
            LimparSegredos();
            // the look of the gateway page belongs to the branch it was asked for
            if (painelMalaDireta_)
                painelMalaDireta_->MostrarInicial();
        }
        MostrarLogotipo();
        AtualizarClassificacaoIndustrial();
        // The kind of Simples option follows the regime of the branch shown.
        const QString regime = TabelaEdicao.fieldByName(QStringLiteral("OptanteSimplesNacional")).asString().trimmed();
        // Only the combo's state is set here. The value is left to edtRegimeTributarioExit, so
        // that showing a branch does not change it.
        cbxTipoSimplesNacional->setEnabled(regime == u"S" || regime == u"E");
        return;
    }
    const QString nome = campo->fieldName();
    // The name comes from the dataset and may differ in case from the spelling used here, as
    // FILIAL and filial do in this window's own queries.
    if (nome.compare(QLatin1String("ESTADO"), Qt::CaseInsensitive) == 0) {
        db::Field &cidade = TabelaEdicao.fieldByName(QStringLiteral("CIDADE"));
        // The city belongs to the former state, so it does not outlast the change. The null test
        // avoids writing to a field that is already empty.
        if (!cidade.isNull())
            cidade.clear();
    } else if (nome.compare(QLatin1String("AtividadeEFD"), Qt::CaseInsensitive) == 0 ||
               nome.compare(QLatin1String("FILIAL"), Qt::CaseInsensitive) == 0) {
        AtualizarClassificacaoIndustrial();
    } else if (nome.compare(QLatin1String("Logotipo"), Qt::CaseInsensitive) == 0) {
        MostrarLogotipo();
    }
}

void TEdicaoFilial::AtualizarClassificacaoIndustrial()
{
    if (!TabelaEdicao.isActive())
        return;
    // A row without a code has nothing to classify yet: the combo is closed and the stored value
    // is not touched.
    if (TabelaEdicao.fieldByName(QStringLiteral("FILIAL")).asString().trimmed().isEmpty()) {
        cbxClassificacaoIndustrial->setEnabled(false);
        return;
    }
    // The one activity that opens the combo; the classification already on the row is kept.
    if (TabelaEdicao.fieldByName(QStringLiteral("AtividadeEFD")).asString() == u"0") {
        cbxClassificacaoIndustrial->setEnabled(true);
        return;
    }
    // Only an industrial activity has a classification. A row already without one is left as
    // it is, so showing a branch does not by itself make it modified.
    db::Field &classificacao = TabelaEdicao.fieldByName(QStringLiteral("CLAS_ESTAB_IND"));
    if (!classificacao.asString().trimmed().isEmpty()) {
        if (!Editando(TabelaEdicao))
            TabelaEdicao.edit();
        // Two blanks, and not a null, stand for no classification. The trim in the test above
        // reads them as empty, so a second pass does not write again.
        classificacao.setValue(QStringLiteral("  "));
    }
    cbxClassificacaoIndustrial->setEnabled(false);
}

// Runs when a regime is chosen and when the combo loses the focus. S and E open the kind of
// Simples option and keep its value; another regime, an empty one included, closes it and sets it
// to 1.
void TEdicaoFilial::edtRegimeTributarioExit()
{
    if (!TabelaEdicao.isActive())
        return;
    const QString regime = TabelaEdicao.fieldByName(QStringLiteral("OptanteSimplesNacional")).asString().trimmed();
    if (regime == u"S" || regime == u"E") {
        cbxTipoSimplesNacional->setEnabled(true);
        return;
    }
    cbxTipoSimplesNacional->setEnabled(false);
    db::Field &tipo = TabelaEdicao.fieldByName(QStringLiteral("TipoSimplesNacional"));
    // Written only when it differs, so that passing through the combo does not by itself mark the
    // row as changed.
    if (tipo.asString() != u"1") {
        if (!Editando(TabelaEdicao))
            TabelaEdicao.edit();
        tipo.setValue(QStringLiteral("1"));
    }
}

void TEdicaoFilial::cbxContabilizarICMSRecuperarClick()
{
    const bool ligado = cbxContabilizarICMSRecuperar->isChecked();
    // The account box simply follows the tick box; only its enabled state changes, and the account
    // on the row is kept.
    if (edtContaICMSRecuperar)
        edtContaICMSRecuperar->setEnabled(ligado);
    // When the accounts could not be opened AbrirConsultas has disabled this combo, and a click
    // must not enable it again.
    if (cbxContaICMSRecuperar && qryContas.isActive())
        cbxContaICMSRecuperar->setEnabled(ligado);
}

void TEdicaoFilial::EditarHistorico(const QString &coluna, const QString &titulo)
{
    // coluna must be one of the history columns listed in kContabilidade; titulo is the caption
    // the editor shows for that line.
    EditarHistoricoExpressao(TabelaEdicao.fieldByName(coluna), titulo, kTabela, this);
}

void TEdicaoFilial::EditarModelo(const QString &coluna, const QString &titulo, const QByteArray &padrao)
{
    TAmpulheta ampulheta;
    // The default model is where the designer starts; it reaches the branch only when saved.
    // The fiscal module's data form offers the file's datasets; without it, an empty one.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela;
    const QString formulario = QStringLiteral("ArquivoFiscalGerar");
    // A form registered under this name is preferred. If it turns out to be of another type, the
    // cast gives null and the bare form below is used instead.
    if (CriadorDeFormDisponivel(formulario))
        tela.reset(qobject_cast<TVisualizacaoDeRelatorio *>(CriarFormPorNome(formulario, this, {}, 0)));
    if (!tela)
        tela = std::make_unique<TArquivoFiscalGerar>(this);
    // tela is destroyed when this method returns, so the designer must be done with it by the time
    // the call ends.
    EditarModeloFr2(TabelaEdicao.fieldByName(coluna), titulo, tela.get(), padrao);
}

void TEdicaoFilial::lblEditarModeloArquivoFiscalClick()
{
    // Stays empty when the company parameters are closed or lack the column; the designer then
    // opens without a default model.
    QByteArray padrao;
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("ModeloArquivoFiscalInt")))
            padrao = f->asBytes();
    EditarModelo(QStringLiteral("ModeloArquivoFiscal"), QStringLiteral("Modelo do arquivo fiscal - SINTEGRA"), padrao);
}

void TEdicaoFilial::lblEditarModeloSintegraAvancoClick()
{
    // There is no company default for this model, so an empty one is passed.
    EditarModelo(QStringLiteral("ModeloSintegraAvanco"), QStringLiteral("Modelo SINTEGRA Avanço"), QByteArray());
}

// An exception here stops the post, so an incomplete series does not get into the numbering.
void TEdicaoFilial::qryNumSerieBeforePost(db::Dataset &d)
{
    // The trim makes a series made of blanks count as not given.
    if (d.fieldByName(QStringLiteral("Série")).asString().trimmed().isEmpty())
        throw EErro(QStringLiteral("Série deve ser informada"));
    // Tested for null and not for zero, so a next number of 0 is accepted.
    if (d.fieldByName(QStringLiteral("PrxNúmeroNFE")).isNull())
        throw EErro(QStringLiteral("Próximo número deve ser informado"));
}

void TEdicaoFilial::ppiBuscarLogotipoClick()
{
    // Every type the image reader knows; the Windows metafiles are not among them.
    QStringList padroes;
    // Builds masks such as *.png and *.bmp from the formats the reader reports. The second filter
    // still lets the user pick a file of another kind, which CarregarLogotipo refuses if it cannot
    // be read.
    for (const QByteArray &formato : QImageReader::supportedImageFormats()) {
        const QString f = QString::fromLatin1(formato).toLower();
        if (f != u"emf" && f != u"wmf")
            padroes << QStringLiteral("*.") + f;
    }
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QStringLiteral("Buscar foto"), QString(),
        QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(padroes.join(u' ')));
    // Cancelling gives an empty name and leaves the logo as it is.
    if (!arquivo.isEmpty())
        CarregarLogotipo(arquivo);
}

void TEdicaoFilial::CarregarLogotipo(const QString &arquivo)
{
    TAmpulheta ampulheta;
    QImageReader leitor(arquivo);
    // Applies the orientation recorded in the file, so that a photo taken sideways is stored
    // upright.
    leitor.setAutoTransform(true);
    const QImage imagem = leitor.read();
    // Both failures in this method are raised before the row is put into editing, so a file that
    // cannot be used leaves the branch unchanged.
    if (imagem.isNull())
        throw EErro(QStringLiteral("O arquivo %1 não é uma imagem que possa ser lida: %2").arg(arquivo, leitor.errorString()));
    // Whatever the format of the file, the column receives PNG, held in memory and not in a
    // temporary file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imagem.save(&buffer, "PNG"))
        throw EErro(QStringLiteral("A imagem %1 não pôde ser guardada").arg(arquivo));
    if (!Editando(TabelaEdicao))
        TabelaEdicao.edit();
    // Setting the field notifies TabelaEdicaoDataChange with the name Logotipo, which draws the
    // new picture.
    TabelaEdicao.fieldByName(QStringLiteral("Logotipo")).setValue(png);
}

void TEdicaoFilial::MostrarLogotipo()
{
    const db::Field *campo = TabelaEdicao.findField(QStringLiteral("Logotipo"));
    QImage imagem;
    if (campo && !campo->isNull())
        imagem.loadFromData(campo->asBytes());
    // An absent column, a null value and bytes that are not a picture all end here with an empty
    // label.
    if (imagem.isNull()) {
        imgLogotipo->clear();
        return;
    }
    // The picture is fitted inside the label without distortion: one of 400 by 100 in a label of
    // 200 by 120 is shown as 200 by 50.
    imgLogotipo->setPixmap(QPixmap::fromImage(imagem).scaled(imgLogotipo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Connected to textEdited, which typing emits and setText does not, so copying the password to the
// other proxy boxes does not call this method again.
void TEdicaoFilial::SegredoDigitado(QLineEdit *caixa)
{
    // The proxy's boxes on the three pages are one column.
    if (edtsSenhaProxy.contains(caixa))
        for (QLineEdit *outra : std::as_const(edtsSenhaProxy))
            if (outra != caixa)
                outra->setText(caixa->text());
    // A row already being edited or inserted needs nothing more; only one in Browse is put into
    // editing.
    if (TabelaEdicao.isActive() && TabelaEdicao.state() == db::DatasetState::Browse) {
        // The flag covers the call to edit(), whose notification TabelaEdicaoDataChange could
        // otherwise take for a new row and empty the box that has just been typed in. It goes back
        // to false at the end of the block.
        TValorTemporario editando(editandoPorSegredo_, true, false);
        TabelaEdicao.edit();
    }
}

QString TEdicaoFilial::InstanciaMalaDireta() const
{
    return TabelaEdicao.isActive() ? TabelaEdicao.fieldByName(QStringLiteral("IdMalaDireta")).asString().trimmed() : QString();
}

QString TEdicaoFilial::TokenMalaDireta() const
{
    // A token typed but not yet saved goes before the stored one, so a connection can be tried
    // before the branch is saved.
    if (const QString digitado = edtTokenMalaDireta->text().trimmed(); !digitado.isEmpty())
        return digitado;
    if (!TabelaEdicao.isActive())
        return {};
    const QString coluna = QStringLiteral("TokenMalaDireta");
    // The column does not hold the token as typed, so it is opened before use, under the column's
    // name.
    return AbrirSegredoDaFilial(coluna, TabelaEdicao.fieldByName(coluna).asString().trimmed());
}

void TEdicaoFilial::btnqrCodeClick()
{
    // Instance and token are read at the click and not kept, so the request goes out for the
    // branch now on screen.
    const QString instancia = InstanciaMalaDireta();
    const QString token = TokenMalaDireta();
    painelMalaDireta_->BuscarQrCode(TGatewayMensagens(), instancia, token);
}

void TEdicaoFilial::btnDesconectarClick()
{
    const QString instancia = InstanciaMalaDireta();
    const QString token = TokenMalaDireta();
    painelMalaDireta_->Desconectar(TGatewayMensagens(), instancia, token);
}

void TEdicaoFilial::LimparSegredos()
{
    // clear does not emit textEdited, so emptying the boxes does not put the row into editing. All
    // the boxes that feed a column are emptied, the three of the proxy included.
    for (const QList<QLineEdit *> &caixas : CaixasSecretas())
        for (QLineEdit *caixa : caixas)
            if (caixa)
                caixa->clear();
}

bool TEdicaoFilial::RegistroModificado()
{
    if (TEdicaoBase::RegistroModificado())
        return true;
    // A typed secret is in no field until the save, so the base class cannot see it. A box that
    // holds more than blanks therefore counts as a change of its own.
    for (const QList<QLineEdit *> &caixas : CaixasSecretas())
        for (QLineEdit *caixa : caixas)
            if (caixa && !caixa->text().trimmed().isEmpty())
                return true;
    return false;
}

void TEdicaoFilial::AntesDeGravarRegistro()
{
    // The series and the token within what the documents' numbering accepts.
    struct Faixa {
        const char *coluna, *legenda;
        int minimo, maximo;
    };
    // The limits themselves are accepted: for SerieNFESCAN 900 and 999 pass and 899 is refused.
    // The captions are the ones the error message shows.
    constexpr Faixa faixas[] = {{"SeriePadraoNfe", "Série padrão NFe", 0, 969},
                                {"SerieNFESCAN", "Série da NFe no SCAN", 900, 999},
                                {"SeriePadraoNFCe", "Série padrão NFCe", 0, 969},
                                {"TokenCSC", "Token", 0, 969}};
    for (const Faixa &f : faixas) {
        // The four values are optional: a null field passes without a range test.
        const db::Field &campo = TabelaEdicao.fieldByName(QString::fromUtf8(f.coluna));
        if (!campo.isNull() && (campo.asInteger() < f.minimo || campo.asInteger() > f.maximo))
            throw EErro(QStringLiteral("%1 deve estar entre %2 e %3").arg(QString::fromUtf8(f.legenda)).arg(f.minimo).arg(f.maximo));
    }
}

void TEdicaoFilial::AoGravarRegistro()
{
    // Inside the save's transaction, before the row is posted: a typed secret is enciphered
    // into its column; a blank box keeps what is stored, and a value still in the clear or in
    // the former cipher is enciphered now.
    const QHash<QString, QList<QLineEdit *>> caixas = CaixasSecretas();
    for (auto i = caixas.cbegin(); i != caixas.cend(); ++i) {
        db::Field &campo = TabelaEdicao.fieldByName(i.key());
        QString digitado;
        // The first box with text is enough, since SegredoDigitado keeps the proxy boxes equal.
        // Blanks around the text are not stored.
        for (QLineEdit *caixa : i.value())
            if (caixa && !caixa->text().trimmed().isEmpty()) {
                digitado = caixa->text().trimmed();
                break;
            }
        const QString guardado = campo.asString();
        const QString novo = digitado.isEmpty() ? SegredoDaFilialParaGravar(i.key(), guardado) : CifrarSegredo(digitado);
        // A column whose text would stay the same is skipped, so a save does not write secrets
        // that nobody touched.
        if (novo == guardado)
            continue;
        if (!Editando(TabelaEdicao))
            TabelaEdicao.edit();
        campo.setValue(novo);
    }
}

void TEdicaoFilial::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    // A refused save puts the typed row back, and every row that comes up empties the secret
    // boxes; what the operator typed there goes back too, for the next save to store.
    QHash<QLineEdit *, QString> digitados;
    // Kept as typed, blanks included, so that the box gets back just what the operator saw.
    for (const QList<QLineEdit *> &caixas : CaixasSecretas())
        for (QLineEdit *caixa : caixas)
            if (caixa && !caixa->text().isEmpty())
                digitados.insert(caixa, caixa->text());
    // The base method returns nothing, so this flag tells the outcome: AposIncluir and AposAlterar
    // set it, and if it is still false after the call the row was not stored.
    gravou_ = false;
    TEdicaoBase::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
    if (gravou_)
        return;
    // setText does not pass through SegredoDigitado, so the boxes fill up again without putting
    // the row into editing. RegistroModificado still counts their text as a change.
    for (auto i = digitados.cbegin(); i != digitados.cend(); ++i)
        if (i.key()->text() != i.value())
            i.key()->setText(i.value());
}

void TEdicaoFilial::AposIncluir()
{
    gravou_ = true;
    // The secrets are in their columns by now, so the boxes go back to blank, which the next save
    // reads as keeping the stored value.
    LimparSegredos();
}

void TEdicaoFilial::AposAlterar()
{
    // Does for a changed row what AposIncluir does for a new one; without it GravarRegistro would
    // take the save for a refused one and fill the secret boxes again.
    gravou_ = true;
    LimparSegredos();
}

void AbrirEdicaoFilial(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // The main window becomes the form's Qt parent, and solicitante is moved into the form, so the
    // caller's pointer is empty afterwards.
    MostrarForm(new TEdicaoFilial(ui::mainWindow(), std::move(solicitante)));
}
