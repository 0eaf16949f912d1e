/*
 * Lists the sale items of one carrier not yet contracted, lets the operator tick them and type a
 * charged freight, and turns the ticked ones into one payable freight document. A search fills
 * qryVendas and resets the totals; each tick then moves a value between Marcado and NaoMarcado.
 * Generating prices the ticked rows, prepares a new document with a single product line and,
 * inside that document's save, links the items to it. lendo_ silences the tick handler while the
 * code itself loads or walks the list. A successful generation ends with a new search.
 */
#include "CTE/frete/contratacao/MontarGeracaoContratacaoFrete.h"

#include "CTE/frete/CodigoComLista.h"
#include "CTE/frete/EditorDaGeracao.h"
#include "CTE/frete/FiltroDaLista.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"

#include "CTE/frete/calculo/CalculoDoFrete.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A typed freight not above this counts as none. It has the same value as kTolerancia, by which
// ContratarFrete decides the total; the two have to agree, or the freight stored per item and the
// document's value would part.
constexpr double kLimite = 4e-7;
const QString kSemFiltroDaContratacao = QString::fromUtf8("Não há nenhum filtro definido");

// Opens an edit only from Browse, so a row being inserted or already edited goes on in its state;
// posting is left to the caller.
void porNo(db::Dataset &d, const char *campo, const QVariant &v)
{
    if (d.state() == db::DatasetState::Browse)
        d.edit();
    d.fieldByName(QString::fromUtf8(campo)).setValue(v);
}

// The items are marked inside the payable's own save: a refused mark fails the save, which
// rolls the payable back.
class TEditorDaContratacao : public TEdicaoDocFinanceiro {
public:
    explicit TEditorDaContratacao(std::vector<frete::ItemDaContratacao> itens)
        : TEdicaoDocFinanceiro(nullptr, 30, 1, QStringLiteral("DOCPAG")), itens_(std::move(itens))
    {
    }
    // The base class's step runs first; NUMINT is then read from the record just saved, and that
    // number is what the items are linked to.
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        frete::VincularContratacao(ModuloDados->Empresa, itens_, TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).value().toLongLong());
    }

private:
    std::vector<frete::ItemDaContratacao> itens_;
};
}

namespace frete {

QStringList SqlDasVendasAContratar()
{
    QStringList l(32);
    l[0] = QStringLiteral("select * from (");
    // the marks start empty and live in the list only
    l[1] = QString::fromUtf8("select 0 as Marca, d.NUMINT as Interno, "
                             "ltrim(rtrim(rtrim(coalesce(d.CODDOC, '')) + ' ' + coalesce(cast(d.NUMDOC as varchar(10)), '') + ' ' + "
                             "rtrim(coalesce(d.SERDOC, '')))) as Documento, d.DATAEMI as [Emissão], d.CLIENTE as [Nº Cliente], c.NOMECAD as Cliente,");
    l[2] = QString::fromUtf8("  coalesce(i.QTDE, 0) * (coalesce(i.VALOR, 0) + coalesce(i.IPI, 0)) as Valor, d.TRANSPORTE as Transporte, "
                             "d.[Região] as [DocrecRegião], i.ID_ITEM, i.NUMREF as Numref, r.IDENT as Ident, i.PesoBruto as Pesobruto,");
    l[3] = QString::fromUtf8("  i.FreteInformado, i.FreteCalculado, i.[MotivoAlteraçãoFrete] as Motivo, coalesce(f.ICMS, 0) as ICMS, "
                             "coalesce(f.[Pedágio], 0) as [Pedágio], coalesce(f.Taxa, 0) as Taxa,");
    // The same formula as FreteDoItem, and the two must be kept in step. At 0.50 per unit of
    // weight, weight 200, 10 pieces of 95 + 5 and 0.3 + 0.2 percent: 100 + 1000 × 0.5 / 100 = 105.
    l[4] = QString::fromUtf8("  coalesce(f.Frete, 0) * coalesce(i.PesoBruto, 0) + coalesce(i.QTDE, 0) * (coalesce(i.VALOR, 0) + coalesce(i.IPI, 0)) "
                             "* (coalesce(f.[Ad Valorem], 0) + coalesce(f.GRIS, 0)) / 100 as FreteItem");
    l[5] = QStringLiteral("from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT left join CADASTRO c on c.NUMCAD = d.CLIENTE "
                          "left join REF r on r.NUMREF = i.NUMREF");
    // A left join, so an item whose carrier and region have no contracted price still shows, with
    // fee, ICMS, toll and FreteItem at 0.
    l[6] = QString::fromUtf8("  left join FreteContratado f on f.Transportadora = d.TRANSPORTE and f.[Região] = d.[Região]");
    // the period's last day whole
    l[7] = QString::fromUtf8("where d.Tipo in ('Venda', 'Simples Remessa') and i.[ContrataçãoDeTransporte] is null and d.TRANSPORTE = :TRANSPORTADORA "
                             "and d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIN");
    l[8] = QStringLiteral(") t");
    l[30] = QString();
    l[31] = QString::fromUtf8("ORDER BY [Emissão]");
    return l;
}

// Only a name found in the list's columns goes into the SQL, in the list's spelling: "cliente"
// gives ORDER BY [Cliente],[Emissão]. Emissão itself, an unknown name and an empty one fall
// through to the date alone, so the date is not ordered by twice.
QString OrdemDasVendas(const QString &coluna, const QStringList &colunasDaLista)
{
    for (const QString &c : colunasDaLista)
        if (c.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0 && c.compare(QString::fromUtf8("Emissão"), Qt::CaseInsensitive) != 0)
            return QString::fromUtf8("ORDER BY [%1],[Emissão]").arg(c);
    return QString::fromUtf8("ORDER BY [Emissão]");
}

// Opens no transaction of its own: items linked before one that is refused are undone only by the
// caller's rollback. The first refusal stops the loop.
void VincularContratacao(db::Connection &empresa, const std::vector<ItemDaContratacao> &itens, qint64 numint)
{
    for (const ItemDaContratacao &i : itens) {
        const bool informado = i.FreteInformado > kLimite;
        // The "is null" condition tests and claims the item in one statement, so of two
        // workstations contracting it, the later one changes no row instead of overwriting the
        // link.
        const int n = empresa.execute(
            QString::fromUtf8("update DOCRECIT set [ContrataçãoDeTransporte] = :C, FreteCalculado = :Calculado, FreteInformado = :Informado, "
                              "[MotivoAlteraçãoFrete] = :Motivo where NUMINT = :N and NUMREF = :R and ID_ITEM = :I and [ContrataçãoDeTransporte] is null"),
            db::namedParams({{"C", numint},
                             // the column keeps cents on either engine
                             {"Calculado", Arredondar(i.FreteCalculado)},
                             {"Informado", informado ? QVariant(i.FreteInformado) : QVariant()},
                             {"Motivo", informado ? i.Motivo : QString()},
                             {"N", i.Interno},
                             {"R", i.Numref},
                             {"I", i.IdItem}}));
        if (n == 1)
            continue;
        // No row was changed: a second read tells an item that was deleted from one already
        // linked, whose document number goes into the message.
        const QVariantList outro = db::firstRow(
            empresa, QString::fromUtf8("select [ContrataçãoDeTransporte] from DOCRECIT where ID_ITEM = :I"), {{"I", i.IdItem}});
        if (outro.isEmpty())
            throw EErro(QString::fromUtf8("O item %1 não existe mais").arg(i.IdItem));
        throw EErro(QString::fromUtf8("O item %1 já foi contratado no documento %2").arg(i.IdItem).arg(outro.value(0).toLongLong()));
    }
}

// Returns the saved document's NUMINT, or 0 when nothing was saved. The document is only prepared
// here; gravar does the saving, by showing the editor or otherwise, and the items are linked
// during it through TEditorDaContratacao.
qint64 ContratarItens(qint64 transportadora, qint64 produto, double valor, const std::vector<ItemDaContratacao> &itens,
                      const std::function<bool(TEdicaoDocFinanceiro &)> &gravar)
{
    auto editor = std::make_unique<TEditorDaContratacao>(itens);
    if (editor->NaoInicializado())
        return 0;
    editor->Interativo = true;
    editor->AbrirNovoregistro();
    db::Dataset &m = editor->TabelaEdicao;
    porNo(m, "DATAEMI", ModuloDados->ObterDataServidor().startOfDay());
    porNo(m, "FORNECEDOR", transportadora);
    db::Dataset *linhas = editor->ItensDoDocumento();
    if (!linhas)
        throw EErro(QStringLiteral("Erro ao gerar documento"));
    if (!linhas->isActive())
        linhas->open();
    while (!linhas->isEmpty()) {
        linhas->first();
        linhas->remove();
    }
    // The total goes in as one piece at the full price: quantity 1, VALOR the total.
    editor->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
        porNo(d, "Aplicação", QStringLiteral("I"));
        porNo(d, "NUMREF", produto);
        porNo(d, "VALOR", valor);
        porNo(d, "QTDE", 1);
    });
    // The number is read only when gravar agreed, the editor recorded a save and a record is still
    // there; an editor left without saving therefore gives 0.
    if (!gravar(*editor) || !editor->Gravou() || !editor->TabelaEdicao.isActive() || editor->TabelaEdicao.isEmpty())
        return 0;
    return editor->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).value().toLongLong();
}

}

// Builds the window, hooks the events and registers what Memoria keeps, before
// InicializarCustomizacao runs. Without ModuloDados the list has no connection and the dates start
// at this computer's today.
TMontarGeracaoContratacaoFrete::TMontarGeracaoContratacaoFrete(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarGeracaoContratacaoFrete"));
    setWindowTitle(QString::fromUtf8("Geração de Contratação de Frete"));
    if (ModuloDados)
        qryVendas.setConnection(&ModuloDados->Empresa);
    // Ticks and calculated freights are posted to the list in memory; DOCRECIT is written by
    // VincularContratacao.
    qryVendas.setLockType(db::LockType::BatchOptimistic);
    qryVendas.setSql(frete::SqlDasVendasAContratar());
    // Marca's handler moves the row's Valor between the two totals, so a tick needs no pass over
    // the list. From 300 unticked and 0 ticked, ticking a row of 120 gives 180 and 120; unticking
    // it puts both back.
    qryVendas.afterOpen.chain([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Marca")).onChange.chain([this](db::Field &f) {
            if (lendo_ || qryVendas.isEmpty())
                return;
            const double valor = qryVendas.fieldByName(QStringLiteral("Valor")).asFloat();
            const bool marcado = f.asInteger() == 1;
            Marcado += marcado ? valor : -valor;
            NaoMarcado += marcado ? -valor : valor;
            btnAplicar->setEnabled(true);
            MostrarTotais();
        });
    });

    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    const auto rotulo = [this, g](const char *texto, QWidget *campo, int linha, int coluna) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(campo);
        g->addWidget(l, linha, coluna);
        g->addWidget(campo, linha, coluna + 1);
    };
    edtDe = new TCampoDeData(this);
    edtDe->setObjectName(QStringLiteral("edtDe"));
    edtAte = new TCampoDeData(this);
    edtAte->setObjectName(QStringLiteral("edtAte"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    rotulo("De:", edtDe, 0, 0);
    rotulo("Até:", edtAte, 0, 2);
    // the carrier (active ones only) and the product typed as codes or picked by name, from the
    // shared lookups
    const frete::CodigoComLista transportadora = frete::CriarCodigoComLista(
        this, "edtTransportadora", frete::ConsultaCompartilhada(&TMDConsultas::qryTransportadora), QStringLiteral("Numcad"),
        frete::ColunasDoCliente());
    edtTransportadora = transportadora.Edicao;
    const frete::CodigoComLista produto = frete::CriarCodigoComLista(
        this, "edtProduto", frete::ConsultaCompartilhada(&TMDConsultas::qryRef), QStringLiteral("Numref"),
        {QString::fromUtf8("Ident\t30\tIdentificação"), QStringLiteral("Numref\t8\tInterno"), QString::fromUtf8("Codref\t15\tCódigo"),
         QStringLiteral("Unidade\t4\tUnidade")});
    edtProduto = produto.Edicao;
    auto *caixaTransportadora = new QHBoxLayout;
    caixaTransportadora->addWidget(transportadora.Edicao);
    caixaTransportadora->addWidget(transportadora.Lista, 1);
    auto *caixaProduto = new QHBoxLayout;
    caixaProduto->addWidget(produto.Edicao);
    caixaProduto->addWidget(produto.Lista, 1);
    const auto rotuloDaCaixa = [this, g](const char *texto, QWidget *campo, QLayout *caixa, int linha, int coluna) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setBuddy(campo);
        g->addWidget(l, linha, coluna);
        g->addLayout(caixa, linha, coluna + 1);
    };
    rotuloDaCaixa("Transportadora", transportadora.Edicao, caixaTransportadora, 1, 0);
    rotuloDaCaixa("Produto", produto.Edicao, caixaProduto, 1, 2);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    // This sentence stands for an empty filter; Pesquisar knows it by its start and then adds no
    // condition.
    memFiltro->setPlainText(kSemFiltroDaContratacao);
    memFiltro->setMaximumHeight(50);
    g->addWidget(memFiltro, 0, 4, 2, 1);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnFiltrar, 0, 5);
    g->addWidget(btnPesquisar, 1, 5);
    raiz->addLayout(g);
    grdVendas = new TGradeEdicao(this);
    grdVendas->setObjectName(QStringLiteral("grdVendas"));
    grdVendas->setTitleButtons(true);
    grdVendas->setDataSource(&dtsVendas);
    grdVendas->setSelected({QStringLiteral("Marca\t5\tMarca"), QStringLiteral("Numref\t8\tProduto\tT"), QString::fromUtf8("Ident\t25\tIdentificação\tT"),
                            QStringLiteral("Interno\t8\tInterno\tT"), QStringLiteral("Documento\t20\tDocumento\tT"),
                            QString::fromUtf8("Nº Cliente\t8\tNº Cliente\tT"), QStringLiteral("Cliente\t25\tCliente\tT"),
                            QString::fromUtf8("Emissão\t10\tEmissão\tT"), QStringLiteral("FreteInformado\t10\tValor Cobrado"),
                            QString::fromUtf8("Motivo\t30\tMotivo da alteração")});
    // The box stores 1 or 0, the values the tick handler and CalcularMarcados test.
    grdVendas->setControlType({QStringLiteral("Marca;CheckBox;1;0")});
    raiz->addWidget(grdVendas, 1);
    auto *base = new QHBoxLayout;
    Totais = frete::CriarTotaisDasMarcas(this, base);
    base->addStretch();
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnAplicar = new QPushButton(QStringLiteral("Gerar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnAplicar->setEnabled(false);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnListar);
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(900, 500);
    MostrarTotais();

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoContratacaoFrete::btnPesquisarClick"), [this] { Pesquisar(ordem_); }));
    connect(btnFiltrar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarGeracaoContratacaoFrete::btnFiltrarClick"), [this] {
                TAmpulheta ampulheta;
                // Before any search the list is opened without rows, so the filter editor gets its
                // columns.
                AbrirVazia();
                QString filtro = memFiltro->toPlainText();
                if (EditarFiltro(filtro, qryVendas))
                    memFiltro->setPlainText(filtro.trimmed().isEmpty() ? kSemFiltroDaContratacao : filtro);
            }));
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarGeracaoContratacaoFrete::btnListarClick"), [this] {
                AbrirVazia();
                ImprimirLista(QString::fromUtf8("Geração de Contratação de Frete: Listagem"), qryVendas);
            }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarGeracaoContratacaoFrete::btnAplicarClick"), [this] { btnAplicarClick(); }));
    // The field's name is copied before the search, which closes the dataset the field belongs to.
    connect(grdVendas, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TMontarGeracaoContratacaoFrete::grdVendasTitleButtonClick"),
                      [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t.trimmed().isEmpty() ? kSemFiltroDaContratacao : t); });
    // The remembered column is only a name; Pesquisar checks it against the list before it reaches
    // the SQL.
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    Memoria.addText(QStringLiteral("edtProduto.Text"), [this] { return edtProduto->text(); }, [this](const QString &t) { edtProduto->setText(t); });
    for (TCampoDeData *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate data = QDate::fromString(v, Qt::ISODate); data.isValid())
                d->setDate(data);
        });
    InicializarCustomizacao();
    btnPesquisar->setFocus();
}

// The grid is a child widget and is destroyed after this window's own members, so it must let go
// of dtsVendas while that still exists.
TMontarGeracaoContratacaoFrete::~TMontarGeracaoContratacaoFrete()
{
    grdVendas->setDataSource(nullptr);
}

// Gives the list its columns when it is not open yet; an open list, with its rows and ticks, is
// left alone.
void TMontarGeracaoContratacaoFrete::AbrirVazia()
{
    if (qryVendas.isActive())
        return;
    TValorTemporario<bool> lendo(lendo_, true);
    QStringList sql = frete::SqlDasVendasAContratar();
    sql[30] = QStringLiteral("where 1 = 0");
    qryVendas.setSql(sql);
    qryVendas.paramByName(QStringLiteral("TRANSPORTADORA")).setValue(0);
    qryVendas.paramByName(QStringLiteral("DATAINI")).setValue(QDate(2000, 1, 1).startOfDay());
    qryVendas.paramByName(QStringLiteral("DATAFIN")).setValue(QDate(2000, 1, 1).startOfDay());
    qryVendas.open();
}

void TMontarGeracaoContratacaoFrete::MostrarTotais()
{
    Totais.Mostrar(NaoMarcado, Marcado);
}

// Reads the carrier's items of the period anew, ordered by coluna; ticks and typed freights of the
// former list are lost. An empty or unknown name orders by date. The condition and the column
// names come from the open dataset, so they are taken before it is closed.
void TMontarGeracaoContratacaoFrete::Pesquisar(const QString &coluna)
{
    bool ok = false;
    const qint64 transportadora = edtTransportadora->text().trimmed().toLongLong(&ok);
    if (!ok || transportadora == 0) {
        MensagemErro(QStringLiteral("A transportadora deve ser definida"));
        return;
    }
    {
        TAmpulheta ampulheta;
        AbrirVazia();
        TValorTemporario<bool> lendo(lendo_, true);
        QStringList colunas;
        for (int i = 0; i < qryVendas.fieldCount(); ++i)
            colunas << qryVendas.field(i).fieldName();
        const QString texto = memFiltro->toPlainText();
        const QString condicao =
            texto.trimmed().isEmpty() || texto.startsWith(kSemFiltroDaContratacao) ? QString() : MontarFiltroSQL(texto, qryVendas);
        QString campo;
        for (const QString &c : colunas)
            if (c.compare(coluna.trimmed(), Qt::CaseInsensitive) == 0)
                campo = c;
        qryVendas.close();
        QStringList sql = frete::SqlDasVendasAContratar();
        sql[30] = condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao;
        sql[31] = frete::OrdemDasVendas(campo, colunas);
        qryVendas.setSql(sql);
        qryVendas.paramByName(QStringLiteral("TRANSPORTADORA")).setValue(transportadora);
        qryVendas.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
        // The statement compares with less than: Até on 31 March becomes 1 April at 0:00, so a
        // sale of 31 March at 18:00 is included.
        qryVendas.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
        qryVendas.open();
        // Kept only after the open succeeded, so the column of a failed query does not become the
        // order of the next search.
        ordem_ = campo;
        frete::PintarTitulosDaOrdem(*grdVendas->datasetModel(), campo.isEmpty() ? QString::fromUtf8("Emissão") : campo);
        // The rows come back unticked, so the whole value starts in NaoMarcado.
        Marcado = 0;
        NaoMarcado = 0;
        for (qryVendas.first(); !qryVendas.eof(); qryVendas.next())
            NaoMarcado += qryVendas.fieldByName(QStringLiteral("Valor")).asFloat();
        qryVendas.first();
        MostrarTotais();
        btnAplicar->setEnabled(false);
    }
    // Outside the block, so lendo_ and the wait cursor are restored before the message waits for
    // the operator.
    if (qryVendas.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhuma venda foi encontrada"));
}

// Prices the ticked rows and returns the document's value, with itens holding what
// VincularContratacao will write. Two passes are needed because an item's share depends on the
// weight of all the ticked ones: the first gathers prices and bookmarks, the second writes the
// results. A closed or empty list gives 0 and no items.
double TMontarGeracaoContratacaoFrete::CalcularMarcados(std::vector<frete::ItemDaContratacao> &itens)
{
    itens.clear();
    if (!qryVendas.isActive() || qryVendas.isEmpty())
        return 0;
    // A tick or freight still being edited is posted first, so it counts.
    if (qryVendas.state() != db::DatasetState::Browse)
        qryVendas.post();
    TValorTemporario<bool> lendo(lendo_, true);
    // Both passes move the cursor; the bookmark brings the operator back to the row they were on.
    const db::Bookmark marca = qryVendas.bookmark();
    std::vector<frete::ItemContratado> precos;
    std::vector<db::Bookmark> linhas;
    const auto numero = [this](const char *c) {
        const db::Field &f = qryVendas.fieldByName(QString::fromUtf8(c));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    for (qryVendas.first(); !qryVendas.eof(); qryVendas.next()) {
        if (qryVendas.fieldByName(QStringLiteral("Marca")).asInteger() != 1)
            continue;
        frete::ItemContratado p;
        p.IdItem = qryVendas.fieldByName(QStringLiteral("ID_ITEM")).value().toLongLong();
        p.Regiao = qryVendas.fieldByName(QString::fromUtf8("DocrecRegião")).asString();
        p.PesoBruto = numero("Pesobruto");
        p.FreteItem = numero("FreteItem");
        p.FreteInformado = numero("FreteInformado");
        p.Taxa = numero("Taxa");
        p.ICMS = numero("ICMS");
        p.Pedagio = numero("Pedágio");
        precos.push_back(p);
        linhas.push_back(qryVendas.bookmark());
    }
    // Throws when the ticked items mix regions, fees, ICMS or tolls, before a row has been written
    // to.
    const frete::Contratacao c = frete::ContratarFrete(precos);
    // linhas, precos and FreteCalculado are in the same order, so k is one item in all three.
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        qryVendas.gotoBookmark(linhas[k]);
        porNo(qryVendas, "FreteCalculado", c.FreteCalculado[k]);
        qryVendas.post();
        // FreteCalculado goes on unrounded and is rounded at the update. For a calculated 84.00
        // with 50.00 typed, both are stored, while the returned total counts 50.00.
        itens.push_back({qryVendas.fieldByName(QStringLiteral("Interno")).value().toLongLong(),
                         qryVendas.fieldByName(QStringLiteral("Numref")).value().toLongLong(), precos[k].IdItem, c.FreteCalculado[k],
                         precos[k].FreteInformado, qryVendas.fieldByName(QStringLiteral("Motivo")).asString()});
    }
    if (qryVendas.bookmarkValid(marca))
        qryVendas.gotoBookmark(marca);
    return c.Total;
}

// gravar stands in for the editor window when given; an empty one means MostrarEditorDaGeracao.
// Errors in pricing are thrown before a document is started.
void TMontarGeracaoContratacaoFrete::btnAplicarClick(const std::function<bool(TEdicaoDocFinanceiro &)> &gravar)
{
    std::vector<frete::ItemDaContratacao> itens;
    const double valor = CalcularMarcados(itens);
    const qint64 transportadora = edtTransportadora->text().trimmed().toLongLong();
    const qint64 produto = edtProduto->text().trimmed().toLongLong();
    const qint64 numint = frete::ContratarItens(transportadora, produto, valor, itens, gravar ? gravar : std::function<bool(TEdicaoDocFinanceiro &)>(frete::MostrarEditorDaGeracao));
    if (numint <= 0)
        return;
    MensagemInformacao(QString::fromUtf8("Gerado Conhecimento de Transporte Nº interno: ") + QString::number(numint));
    // The contracted items now have their link filled, so the new search leaves them out.
    Pesquisar(ordem_);
}

namespace frete {

void AbrirMontarGeracaoContratacaoFrete(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TMontarGeracaoContratacaoFrete(ui::mainWindow(), std::move(solicitante));
    // Nobody keeps the pointer: the window deletes itself when closed.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

}
