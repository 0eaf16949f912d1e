#include "Cb/relatorios/RelatorioContabil.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Objects.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace relatorio_contabil {

// The first (or last) day of the server date's month.
QDate MesDoServidor(bool ultimoDia)
{
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    return ultimoDia ? primeiro.addMonths(1).addDays(-1) : primeiro;
}

QDate DataDoCampo(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

int Inteiro(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool UsaNaContabilidade(const char *parametro)
{
    if (!ModuloDados)
        return true;
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    if (!parametros.isActive())
        parametros.open();
    const db::Field *f = parametros.findField(QLatin1String(parametro));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

// Follows a widget's showing and hiding with another's, or runs a click on a label.
class TSeguidor : public QObject {
public:
    TSeguidor(QWidget *seguido, std::function<void(QEvent::Type)> acao) : QObject(seguido), acao_(std::move(acao))
    {
        seguido->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent || e->type() == QEvent::MouseButtonRelease)
            acao_(e->type());
        return false;
    }

private:
    std::function<void(QEvent::Type)> acao_;
};

// A label that is clicked, as a link is: underlined, the hand cursor.
void Clicavel(QLabel *rotulo, bool clicavel)
{
    QFont f = rotulo->font();
    f.setUnderline(clicavel);
    rotulo->setFont(f);
    rotulo->setCursor(clicavel ? Qt::PointingHandCursor : Qt::ArrowCursor);
    rotulo->setProperty("clicavel", clicavel);
}

} // namespace relatorio_contabil

using namespace relatorio_contabil;

namespace relatorio_contabil {

// A list held by its lookup, freed with it.
class TListaPropria : public QObject {
public:
    explicit TListaPropria(QObject *dono) : QObject(dono) {}
    db::Dataset Lista{QStringLiteral("qryLista")};
};

struct TDefinicaoDaLista {
    const char *sql, *chave;
    QStringList colunas;
    bool geral;  // the general database's
};

TDefinicaoDaLista DefinicaoDaLista(TListaDaPesquisa lista)
{
    switch (lista) {
    case TListaDaPesquisa::Cadastro:
        return {"select Nomecad, Numcad, Contaev from CADASTRO where coalesce(Inativo, 'N') = 'N' order by Nomecad", "Numcad",
                {QStringLiteral("Nomecad\t40\tNome"), QString::fromUtf8("Numcad\t8\tCódigo"), QStringLiteral("Contaev\t10\tConta")}, true};
    case TListaDaPesquisa::Filial:
        return {"select descfil, filial from FILIAL order by descfil", "filial",
                {QString::fromUtf8("descfil\t40\tDescrição"), QStringLiteral("filial\t5\tFilial")}, false};
    case TListaDaPesquisa::Obra:
        // the works of the branch chosen, followed by the window
        return {"select Nome, Número, Data, DataInicio, Filial from vObra where Filial = :FILIAL order by Nome", "Número",
                {QStringLiteral("Nome\t40\tNome"), QString::fromUtf8("Número\t8\tNúmero"), QStringLiteral("Data\t10\tData"),
                 QString::fromUtf8("DataInicio\t10\tInício"), QStringLiteral("Filial\t5\tFilial")},
                false};
    case TListaDaPesquisa::SCP:
        // the partnership 0 stands for the entries without one
        return {"select SCP, Nome from SCP union all select 0, 'Sem SCP' order by SCP", "SCP",
                {QStringLiteral("Nome\t40\tNome"), QStringLiteral("SCP\t6\tSCP")}, false};
    case TListaDaPesquisa::ContaDoPlano:
        break;
    }
    // the analytic accounts of the plan in force
    return {"select a01_descta, a01_codcta, case when a01_natcta = 'C' then 'Credora' else 'Devedora' end as Natureza from LCBA1 "
            "where a01_tipcta = 'A' and NUMPLC = :NUMPLC and (Inativa is null or datediff(day, getdate(), Inativa) > 0) order by a01_descta",
            "a01_codcta",
            {QString::fromUtf8("a01_descta\t40\tDescrição"), QStringLiteral("a01_codcta\t12\tConta"), QStringLiteral("Natureza\t10\tNatureza")},
            false};
}

} // namespace relatorio_contabil

TDBEdicaoPesquisa *PesquisaDoCodigo(TEdicao *codigo, const QString &nome, TListaDaPesquisa tipo)
{
    const TDefinicaoDaLista definicao = DefinicaoDaLista(tipo);
    auto *cbx = new TDBEdicaoPesquisa(codigo->parentWidget());
    cbx->setObjectName(nome);
    cbx->LookupField = QString::fromUtf8(definicao.chave);
    cbx->Selected = definicao.colunas;
    cbx->CanBeBlank = true;
    cbx->DefinirLinkEdit(codigo);
    codigo->DefinirLinkCombo(cbx);
    codigo->setMaximumWidth(70);
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        auto *propria = new TListaPropria(cbx);
        db::Dataset &lista = propria->Lista;
        lista.setConnection(definicao.geral ? &ModuloDados->Geral : &ModuloDados->Empresa);
        lista.setLockType(db::LockType::ReadOnly);
        lista.setSql(QString::fromUtf8(definicao.sql));
        if (db::Param *p = lista.params().find(QStringLiteral("NUMPLC")))
            p->setValue(ObterNumeroPlano(ModuloDados->ObterDataServidor()));
        if (db::Param *p = lista.params().find(QStringLiteral("FILIAL"))) {
            p->setType(db::FieldType::String);
            p->setValue(QVariant(QMetaType::fromType<QString>()));
        }
        lista.open();
        cbx->DefinirLookupTable(&lista);
    }
    codigo->Loaded();
    cbx->Loaded();
    // a name shows only for a code typed or restored
    cbx->setCurrentIndex(-1);
    if (auto *h = qobject_cast<QHBoxLayout *>(codigo->parentWidget() ? codigo->parentWidget()->layout() : nullptr))
        h->insertWidget(h->indexOf(codigo) + 1, cbx, 1);
    // a window that offers the code alone marks its lookup "semLista"
    new TSeguidor(codigo, [cbx, codigo](QEvent::Type t) {
        if (t != QEvent::MouseButtonRelease)
            cbx->setVisible(!codigo->isHidden() && !cbx->property("semLista").toBool());
    });
    cbx->setVisible(!codigo->isHidden());
    return cbx;
}

void ListarObrasDaFilial(TDBEdicaoPesquisa *obras, const QString &filial)
{
    db::Dataset *lista = obras ? obras->LookupTable() : nullptr;
    db::Param *p = lista ? lista->params().find(QStringLiteral("FILIAL")) : nullptr;
    if (!p)
        return;
    const QString f = filial.trimmed();
    const QVariant valor = f.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(f);
    if (lista->isActive() && p->value() == valor && p->value().isNull() == valor.isNull())
        return;
    lista->close();
    p->setValue(valor);
    lista->open();
    obras->CarregarLista();
    // the name beside the works typed is the new list's, none when it has no such works; the
    // code itself stays
    const QString codigo = obras->LinkEdit() ? obras->LinkEdit()->text().trimmed() : QString();
    int linha = -1;
    for (int i = 0; !codigo.isEmpty() && i < obras->count() && linha < 0; ++i)
        if (obras->itemData(i).toString().trimmed() == codigo)
            linha = i;
    TValorTemporario sincronizando(SincronizandoComboDaEdicao, true, false);
    obras->setCurrentIndex(linha);
    if (linha < 0)
        obras->setEditText(QString());
}

QString CodigoENome(const TDBEdicaoPesquisa *pesquisa, const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (pesquisa && !c.isEmpty())
        // the row by its key, whether the lookup is shown or not
        for (int i = 0; i < pesquisa->count(); ++i)
            if (pesquisa->itemData(i).toString().trimmed() == c) {
                const QString nome = pesquisa->itemText(i).trimmed();
                return nome.isEmpty() ? c : c + u' ' + nome;
            }
    return c;
}

const std::vector<TCondicaoDaOpcao> &CondicoesDasOpcoes()
{
    // the partnership and the branch are the entry's, the works and the person the line's; an
    // entry without partnership is partnership 0
    static const std::vector<TCondicaoDaOpcao> condicoes{
        {TConteudoDoLugar::SCP, true, "SCP", true, "SCP"},
        {TConteudoDoLugar::Obra, false, "Obra", false, "Obra"},
        {TConteudoDoLugar::Filial, true, "Filial", false, "Filial"},
        {TConteudoDoLugar::Cadastro, false, "NUMCAD", false, "Cadastro"},
    };
    return condicoes;
}

bool TemLugar(const TOpcoesContabeis &o, TLugarDaLeitura lugar, TConteudoDoLugar conteudo)
{
    return !o.Lugares || std::find(o.Lugares->begin(), o.Lugares->end(), TLugarDaCondicao{lugar, conteudo}) != o.Lugares->end();
}

namespace relatorio_contabil {

// An option's value when it is a condition.
std::optional<QVariant> ValorDaOpcao(const TOpcoesContabeis &o, TConteudoDoLugar opcao)
{
    switch (opcao) {
    case TConteudoDoLugar::SCP:
        return o.SCP ? std::optional<QVariant>(*o.SCP) : std::nullopt;
    case TConteudoDoLugar::Obra:
        return o.Obra >= 1 ? std::optional<QVariant>(o.Obra) : std::nullopt;
    case TConteudoDoLugar::Filial:
        return o.Filial.trimmed().isEmpty() ? std::nullopt : std::optional<QVariant>(o.Filial.trimmed());
    case TConteudoDoLugar::Cadastro:
        return o.Cadastro != 0 ? std::optional<QVariant>(o.Cadastro) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace relatorio_contabil

QString CondicoesDaLinha(const TOpcoesContabeis &o, QVariantMap &valores, const QString &linha, const QString &entrada,
                         std::optional<TLugarDaLeitura> lugar)
{
    QString c;
    for (const TCondicaoDaOpcao &condicao : CondicoesDasOpcoes()) {
        if (lugar && !TemLugar(o, *lugar, condicao.Opcao))
            continue;
        const std::optional<QVariant> valor = relatorio_contabil::ValorDaOpcao(o, condicao.Opcao);
        if (!valor)
            continue;
        const QString coluna = (condicao.DaEntrada ? entrada : linha) + u'.' + QLatin1String(condicao.Coluna);
        c += QStringLiteral(" and ") + (condicao.NuloComoZero ? QStringLiteral("coalesce(%1, 0)").arg(coluna) : coluna) + QStringLiteral(" = :") +
             QLatin1String(condicao.Parametro);
        valores.insert(QLatin1String(condicao.Parametro), *valor);
    }
    return c;
}

QString CondicaoDoFiltro(const TOpcoesContabeis &o, const QString &coluna, QVariantMap &valores)
{
    if (o.Filtro.trimmed().isEmpty())
        return {};
    TInfoCampoFiltro conta;
    conta.Nome = QStringLiteral("Conta");
    conta.NomeCompleto = coluna;
    conta.TipoDado = db::FieldType::String;
    conta.Tamanho = 31;
    const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(o.Filtro, std::vector<TInfoCampoFiltro>{conta}));
    if (c.texto.trimmed().isEmpty())
        return {};
    for (const auto &v : c.valores)
        valores.insert(v.first, v.second);
    return QStringLiteral(" and ") + c.texto;
}

TRelatorioContabil::TRelatorioContabil(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante,
                                       const QString &dataFinal, const QString &dataInicial, const QString &movimento)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    painel_ = new QWidget(pgnOpcoes);
    painel_->setObjectName(QStringLiteral("pnlOpcoesContabeis"));
    grade_ = new QGridLayout(painel_);
    const auto rotulo = [this](const QString &texto, QWidget *campo, int linha, int coluna) {
        auto *l = new QLabel(texto, painel_);
        l->setObjectName(QStringLiteral("lbl") + campo->objectName().mid(3));
        l->setBuddy(campo);
        grade_->addWidget(l, linha, coluna);
        grade_->addWidget(campo, linha, coluna + 1);
        return l;
    };
    const auto data = [this](const QString &nome, bool fim) {
        auto *d = new TCampoDeData(painel_);
        d->setObjectName(nome);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1899, 12, 30));
        // the server's month, as an operator starts from; the earliest date stands for an empty one
        d->setDate(MesDoServidor(fim));
        Memoria.addText(nome + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
        return d;
    };
    edtDataini = data(dataInicial, false);
    edtDatafin = data(dataFinal, true);
    // a date stored under the common name before this window named it its own way
    const auto dataAntiga = [this](QDateEdit *campo, const QString &nome, const QString &comum) {
        if (nome == comum)
            return;
        Memoria.afterRestore = [this, campo, comum = comum + QStringLiteral(".Date"), proprio = nome + QStringLiteral(".Date"),
                                depois = Memoria.afterRestore] {
            if (Memoria.readText(proprio).isEmpty())
                if (const QDate dia = QDate::fromString(Memoria.readText(comum), Qt::ISODate); dia.isValid())
                    campo->setDate(dia);
            if (depois)
                depois();
        };
    };
    dataAntiga(edtDatafin, dataFinal, QStringLiteral("edtDatafin"));
    dataAntiga(edtDataini, dataInicial, QStringLiteral("edtDataini"));
    lblDataini = rotulo(QStringLiteral("De:"), edtDataini, 0, 0);
    lblDatafin = rotulo(QString::fromUtf8("Até:"), edtDatafin, 0, 2);
    edtPaginaInicial = new QSpinBox(painel_);
    edtPaginaInicial->setObjectName(QStringLiteral("edtPaginaInicial"));
    edtPaginaInicial->setRange(1, 999999);
    rotulo(QString::fromUtf8("Página inicial:"), edtPaginaInicial, 1, 0);
    // each code in a box of its own row with its lookup beside it
    const auto campo = [this](const QString &nome, QWidget *caixa) {
        auto *e = new TEdicao(caixa);
        e->setObjectName(nome);
        caixa->layout()->addWidget(e);
        Memoria.addText(nome + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
        return e;
    };
    const auto caixa = [this] {
        auto *w = new QWidget(painel_);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        return w;
    };
    QWidget *caixaDoCadastro = caixa(), *caixaDaFilial = caixa(), *caixaDaSCP = caixa();
    TEdicao *codNumcad = campo(QStringLiteral("edtNumcad"), caixaDoCadastro);
    TEdicao *codFilial = campo(QStringLiteral("edtFilial"), caixaDaFilial);
    TEdicao *codObra = campo(QStringLiteral("edtObra"), caixaDaFilial);
    TEdicao *codSCP = campo(QStringLiteral("edtSCP"), caixaDaSCP);
    edtNumcad = codNumcad;
    edtFilial = codFilial;
    edtObra = codObra;
    edtSCP = codSCP;
    cbxNumcad = PesquisaDoCodigo(codNumcad, QStringLiteral("cbxNumcad"), TListaDaPesquisa::Cadastro);
    cbxFilial = PesquisaDoCodigo(codFilial, QStringLiteral("cbxFilial"), TListaDaPesquisa::Filial);
    cbxObra = PesquisaDoCodigo(codObra, QStringLiteral("cbxObra"), TListaDaPesquisa::Obra);
    cbxSCP = PesquisaDoCodigo(codSCP, QStringLiteral("cbxSCP"), TListaDaPesquisa::SCP);
    const auto rotuloDaCaixa = [this](const char *nome, const QString &texto, QWidget *campo, QWidget *caixa, int linha, int coluna) {
        auto *l = new QLabel(texto, painel_);
        l->setObjectName(QLatin1String(nome));
        l->setBuddy(campo);
        grade_->addWidget(l, linha, coluna);
        grade_->addWidget(caixa, linha, coluna + 1);
        return l;
    };
    lblNumcad = rotuloDaCaixa("lblNumcad", QStringLiteral("Cadastro"), codNumcad, caixaDoCadastro, 2, 0);
    lblSCP = rotuloDaCaixa("lblSCP", QStringLiteral("SCP"), codSCP, caixaDaSCP, 2, 2);
    // the branch's and the works' labels side by side before their shared row
    {
        auto *rotulos = new QWidget(painel_);
        auto *h = new QHBoxLayout(rotulos);
        h->setContentsMargins(0, 0, 0, 0);
        lblFilial = new QLabel(QStringLiteral("Filial"), rotulos);
        lblFilial->setObjectName(QStringLiteral("lblFilial"));
        lblFilial->setBuddy(codFilial);
        lblObra = new QLabel(QStringLiteral("Obra"), rotulos);
        lblObra->setObjectName(QStringLiteral("lblObra"));
        lblObra->setBuddy(codObra);
        h->addWidget(lblFilial);
        h->addWidget(lblObra);
        h->addStretch(1);
        grade_->addWidget(rotulos, 3, 0);
        grade_->addWidget(caixaDaFilial, 3, 1, 1, 3);
        new TSeguidor(lblObra, [this](QEvent::Type t) {
            if (t == QEvent::MouseButtonRelease && lblObra->property("clicavel").toBool())
                ExecutarProtegido(this, QStringLiteral("TRelatorioContabil::lblObraClick"), [this] { lblObraClick(); }, lblObra);
        });
        new TSeguidor(lblFilial, [this](QEvent::Type t) {
            if (t == QEvent::MouseButtonRelease && lblFilial->property("clicavel").toBool())
                ExecutarProtegido(this, QStringLiteral("TRelatorioContabil::lblFilialClick"), [this] { lblFilialClick(); }, lblFilial);
        });
    }
    cbxSoMovimento = Marca(movimento, QString::fromUtf8("Imprimir só contas com movimento"), 4);
    if (const QString comum = QStringLiteral("cbxSoMovimento.Checked"), proprio = movimento + QStringLiteral(".Checked"); proprio != comum)
        Memoria.afterRestore = [this, comum, proprio, depois = Memoria.afterRestore] {
            if (Memoria.readText(proprio).isEmpty() && !Memoria.readText(comum).isEmpty())
                cbxSoMovimento->setChecked(Memoria.readBoolean(comum));
            if (depois)
                depois();
        };
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel_);
    // the dimensions the company's accounting doesn't use are not offered
    const bool filial = UsaNaContabilidade("UsarFilialNaCtb"), scp = UsaNaContabilidade("UsarSCPNaCtb"),
               cadastro = UsaNaContabilidade("UsarCadastroNaCtb");
    for (QWidget *w : {static_cast<QWidget *>(lblFilial), static_cast<QWidget *>(edtFilial), static_cast<QWidget *>(lblObra)})
        w->setVisible(filial);
    lblSCP->setVisible(scp);
    edtSCP->setVisible(scp);
    lblNumcad->setVisible(cadastro);
    edtNumcad->setVisible(cadastro);
    if (filial && !cadastro) {
        // without persons the works has a row of its own under the branch's, for good, and the
        // branch takes the person's row
        obraFixa_ = true;
        QWidget *rotulos = lblFilial->parentWidget();
        auto *caixaDaObra = caixa();
        for (QWidget *w : {static_cast<QWidget *>(edtObra), static_cast<QWidget *>(cbxObra)}) {
            caixaDaFilial->layout()->removeWidget(w);
            caixaDaObra->layout()->addWidget(w);
        }
        static_cast<QHBoxLayout *>(caixaDaObra->layout())->setStretch(1, 1);
        rotulos->layout()->removeWidget(lblObra);
        lblObra->setParent(painel_);
        grade_->removeWidget(rotulos);
        grade_->removeWidget(caixaDaFilial);
        grade_->addWidget(rotulos, 2, 0);
        grade_->addWidget(caixaDaFilial, 2, 1);
        grade_->addWidget(lblObra, 3, 0);
        grade_->addWidget(caixaDaObra, 3, 1, 1, 3);
        lblObra->show();
    }
    MostrarObra(false);
    connect(edtFilial, &QLineEdit::textChanged, this, [this](const QString &filial) { ListarObrasDaFilial(cbxObra, filial); });
    Memoria.addInteger(QStringLiteral("edtPaginaInicial.Value"), [this] { return edtPaginaInicial->value(); },
                       [this](int v) { edtPaginaInicial->setValue(v); });
}

void TRelatorioContabil::MostrarObra(bool obra)
{
    if (obraFixa_) {
        for (QWidget *w : {static_cast<QWidget *>(edtObra), static_cast<QWidget *>(edtFilial)})
            w->setVisible(true);
        Clicavel(lblObra, false);
        Clicavel(lblFilial, false);
        return;
    }
    const bool linha = !lblFilial->isHidden() || !lblObra->isHidden();
    edtObra->setVisible(linha && obra);
    edtFilial->setVisible(linha && !obra);
    Clicavel(lblObra, !obra);
    Clicavel(lblFilial, obra);
}

void TRelatorioContabil::lblObraClick()
{
    if (edtFilial->text().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Você deve informar a filial antes de informar a obra"));
    MostrarObra(true);
}

void TRelatorioContabil::lblFilialClick()
{
    MostrarObra(false);
}

QCheckBox *TRelatorioContabil::Marca(const QString &nome, const QString &texto, int linha)
{
    auto *c = new QCheckBox(texto, painel_);
    c->setObjectName(nome);
    grade_->addWidget(c, linha, 0, 1, 4);
    Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    return c;
}

TRelatorioContabil::TOpcoesDeBalanceteNaJanela TRelatorioContabil::CriarOpcoesDeBalancete()
{
    auto *nivel = new QSpinBox(painel_);
    nivel->setObjectName(QStringLiteral("edtNivel"));
    nivel->setRange(1, 999);
    // the mask's depth, not a level no mask has: the first run prints every level
    nivel->setValue(std::max(1, int(LargurasDosNiveis(ObterMascaraPlano(ModuloDados ? ModuloDados->ObterDataServidor() : QDate())).size())));
    auto *lblNivel = new QLabel(QString::fromUtf8("Nível de detalhamento:"), painel_);
    lblNivel->setBuddy(nivel);
    grade_->addWidget(lblNivel, 1, 2);
    grade_->addWidget(nivel, 1, 3);
    Memoria.addInteger(QStringLiteral("edtNivel.Value"), [nivel] { return nivel->value(); }, [nivel](int v) { nivel->setValue(v); });
    TOpcoesDeBalanceteNaJanela o{nivel, Marca(QStringLiteral("cbxContasSoComSaldo"), QString::fromUtf8("Mostrar contas só com saldo"), 5),
                                 Marca(QStringLiteral("cbxQuebra"), QString::fromUtf8("Quebrar páginas para contas de nível 1"), 6),
                                 Marca(QStringLiteral("cbxSaldo"), QString::fromUtf8("Não considerar saldos acumulados"), 7)};
    QCheckBox *soComSaldo = o.SoComSaldo;
    soComSaldo->setEnabled(false);
    connect(cbxSoMovimento, &QCheckBox::toggled, this, [soComSaldo](bool marcado) {
        soComSaldo->setEnabled(marcado);
        if (!marcado)
            soComSaldo->setChecked(false);
    });
    return o;
}

void TRelatorioContabil::Concluir()
{
    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select a01_codcta from LCBA1 where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    TInfoCampoFiltro conta;
    conta.Nome = QStringLiteral("Conta");
    conta.NomeCompleto = QStringLiteral("A01_CODCTA");
    conta.TipoDado = db::FieldType::String;
    conta.Tamanho = 31;
    CamposDoFiltro = {conta};
    RestaurarMemorias();
}

void TRelatorioContabil::DefinirCamposDoFiltro(const std::vector<TInfoCampoFiltro> &campos)
{
    CamposDoFiltro = campos;
    if (!ModuloDados)
        return;
    QStringList colunas;
    for (const TInfoCampoFiltro &c : campos)
        colunas << (c.TipoDado == db::FieldType::Integer ? QStringLiteral("cast(null as int)")
                                                          : QStringLiteral("cast(null as varchar(%1))").arg(c.Tamanho > 0 ? c.Tamanho : 30))
                       + QStringLiteral(" as c%1").arg(colunas.size());
    Campos.close();
    Campos.setSql(QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from LCBA1 where 1 = 0"));
    Campos.open();
    for (int i = 0; i < int(campos.size()) && i < Campos.fieldCount(); ++i)
        Campos.field(i).setDisplayLabel(campos[size_t(i)].Nome);
}

TOpcoesContabeis TRelatorioContabil::OpcoesContabeis() const
{
    TOpcoesContabeis o;
    o.Inicio = DataDoCampo(edtDataini);
    o.Fim = DataDoCampo(edtDatafin);
    o.SoMovimento = cbxSoMovimento->isChecked();
    if (!edtFilial->isHidden())
        o.Filial = edtFilial->text().trimmed();
    if (!edtNumcad->isHidden())
        o.Cadastro = Inteiro(edtNumcad);
    o.Obra = Inteiro(edtObra);
    if (!edtSCP->isHidden() && !edtSCP->text().trimmed().isEmpty()) {
        bool ok = false;
        const int scp = edtSCP->text().trimmed().toInt(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("SCP inválida: ") + edtSCP->text().trimmed());
        o.SCP = scp;
    }
    const QString filtro = memFiltro->toPlainText();
    if (!cbxIgnorarFiltro->isChecked() && !filtro.trimmed().startsWith(QString::fromUtf8("Não há nenhum filtro definido")))
        o.Filtro = filtro.trimmed();
    return o;
}

QString TRelatorioContabil::DescricaoDasOpcoes()
{
    QStringList linhas;
    if (!edtFilial->isHidden() && !edtFilial->text().trimmed().isEmpty())
        linhas << QStringLiteral("Filial: ") + CodigoENome(cbxFilial, edtFilial->text());
    if (!edtNumcad->isHidden() && !edtNumcad->text().trimmed().isEmpty())
        linhas << QStringLiteral("Cadastro: ") + CodigoENome(cbxNumcad, edtNumcad->text());
    linhas << TextoPeriodo(DataDoCampo(edtDataini), DataDoCampo(edtDatafin));
    return linhas.join(u'\n');
}

void TRelatorioContabil::MontarTitulo()
{
    TRelatorioFrp::MontarTitulo();
    // pages numbered from the initial page
    if (auto *m = dynamic_cast<report::Memo *>(ObterObjetoDoRelatorio(QStringLiteral("ctdPagina"), {}, false)))
        m->setText(QStringLiteral("[['Página ']+STR([PAGE#]+%1)]").arg(edtPaginaInicial->value() - 1));
}
