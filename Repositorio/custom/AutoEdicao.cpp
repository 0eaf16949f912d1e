#include "Repositorio/custom/AutoEdicao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/ScrollBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {
constexpr int QuantidadeDeArgumentos = 32;
const QString EventoAoAbandonarEdicao = QStringLiteral("AoAbandonarEdicao");

QString TextoDaRotina(TCompiladorPascal &compilador, const char *coluna)
{
    db::Dataset &rotina = compilador.qryPrgAgrPorId;
    if (!rotina.isActive() || rotina.isEmpty())
        return {};
    db::Field *f = rotina.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &legenda, int esquerda)
{
    auto *b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    ui::setBounds(b, QRect(esquerda, 8, 75, 25));
    return b;
}

// The field a data-aware control (or its nearest parent that is one) is bound to.
db::Field *CampoDoControle(QWidget *w, QWidget *janela)
{
    for (; w && w != janela; w = w->parentWidget())
        if (auto *ligacao = w->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
            if (db::Field *campo = ligacao->field())
                return campo;
    return nullptr;
}

QVariantList ArgumentosDoCampo(db::Field &campo)
{
    return {QVariant::fromValue(static_cast<void *>(&campo)),
            ExtrairTabelaDoSQL(campo.dataset().sqlText()) + u'.' + campo.fieldName()};
}
}

TAutoEdicao::TAutoEdicao(QWidget *dono) : TFormBase(dono)
{
    setObjectName(QStringLiteral("AutoEdicao"));
    setWindowTitle(QStringLiteral("Edição"));
    resize(560, 400);

    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    ui::setVclClassName(pnlBotoes, QStringLiteral("TPanel"));
    ui::manageLayout(pnlBotoes);
    ui::setBounds(pnlBotoes, QRect(0, 359, 560, 41));
    ui::setAlign(pnlBotoes, ui::Align::Bottom);
    lbId = new QLabel(QStringLiteral("Código"), pnlBotoes);
    lbId->setObjectName(QStringLiteral("lbId"));
    ui::setBounds(lbId, QRect(8, 13, 40, 13));
    edId = new TDBChave(pnlBotoes);
    edId->setObjectName(QStringLiteral("edId"));
    ui::setBounds(edId, QRect(50, 9, 70, 21));
    edId->DefinirDataSource(&dtsTabela);
    btNovo = Botao(pnlBotoes, "btNovo", QStringLiteral("&Novo"), 160);
    btAplicar = Botao(pnlBotoes, "btAplicar", QStringLiteral("&Aplicar"), 240);
    btLocalizar = Botao(pnlBotoes, "btLocalizar", QStringLiteral("&Localizar"), 320);
    btExcluir = Botao(pnlBotoes, "btExcluir", QStringLiteral("&Excluir"), 400);
    btAplicar->setEnabled(false);
    btExcluir->setEnabled(false);
    ui::setBounds(sbPainelBase, QRect(8, 8, 544, 345));

    connect(btNovo, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, QStringLiteral("TAutoEdicao::btNovoClick"), [this] { btNovoClick(); }); });
    connect(btAplicar, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, QStringLiteral("TAutoEdicao::btAplicarClick"), [this] { btAplicarClick(); }); });
    connect(btLocalizar, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, QStringLiteral("TAutoEdicao::btLocalizarClick"), [this] { btLocalizarClick(); }); });
    connect(btExcluir, &QPushButton::clicked, this,
            [this] { ExecutarProtegido(this, QStringLiteral("TAutoEdicao::btExcluirClick"), [this] { btExcluirClick(); }); });
    edId->OnExit.set([this](QObject *) { ExecutarProtegido(this, QStringLiteral("TAutoEdicao::edIdExit"), [this] { edIdExit(); }); });
    dtsTabela.onDataChange.set([this](db::DataSource &fonte, db::Field *campo) { DoOnDataChange(fonte, campo); });
}

TAutoEdicao::~TAutoEdicao()
{
    // The data sources go before the entity's datasets do, and hear nothing meanwhile.
    dtsTabela.onDataChange.clear();
    for (auto &fonte : FontesDosItens)
        fonte->onDataChange.clear();
    dtsTabela.setDataset(nullptr);
    FontesDosItens.clear();
}

void TAutoEdicao::Iniciar(int idPrgAgr, const QVariantList &parametros, int quantidade, const QString &nomeSolicitante)
{
    CarregarRotina(idPrgAgr, nomeSolicitante);
    const QString rotina = CompiladorPascal->ObterNomeDaRotina();
    const QString lista = TextoDaRotina(*CompiladorPascal, "Parametros");
    Entidade = ObterValorDeParametro(QStringLiteral("Entidade"), lista).trimmed();
    if (Entidade.isEmpty())
        LevantarErro(QStringLiteral("Definição da entidade da tela '") + rotina + QStringLiteral("' não encontrada"));
    const QString modo = ObterValorDeParametro(QStringLiteral("Modo de inicialização"), lista).trimmed();
    ModoDeInicializacao = modo.isEmpty() ? QStringLiteral("Plena") : modo;

    TCompiladorPascal &c = *CompiladorPascal;
    c.AcrescentarEvento(EventoAoCriar, AssinaturaAoCriar(), this, QStringLiteral("Ao criar"));
    c.AcrescentarEvento(EventoAoAbrir, QString(), this, QStringLiteral("Ao abrir"));
    c.AcrescentarEvento(EventoAoMostrarRegistro, QStringLiteral("Entidade=TDataSet"), this, QStringLiteral("Ao mostrar um registro"));
    c.AcrescentarEvento(EventoAposAlterarCampo, QStringLiteral("Campo=TField,NomeDoCampo=String"), this,
                        QStringLiteral("Após alterar algum campo"));
    c.AcrescentarEvento(EventoAoAplicar, QString(), this, QStringLiteral("Ao aplicar"));
    c.AcrescentarEvento(EventoAoExcluir, QString(), this, QStringLiteral("Ao excluir"));
    c.AcrescentarEvento(EventoAoAbandonarEdicao, QStringLiteral("\"Cancelar=var bool\",\"Gravar=var bool\""), this,
                        QStringLiteral("Ao abandonar edição"));

    const QString nome = CriarIdentificadorValido(this, rotina);
    if (!nome.isEmpty())
        setObjectName(nome);
    if (LibCamposAgregados)
        LibCamposAgregados->DefinirTitulo(TextoDaRotina(*CompiladorPascal, "Titulo"));

    try {
        ObjTabela = TObjTabela::CriarEntidade(Entidade, this);
        dtsTabela.setDataset(ObjTabela->DataSetMestre());
        for (db::Dataset *item : ObjTabela->DataSetsDeItens()) {
            FontesDosItens.push_back(std::make_unique<db::DataSource>(item));
            FontesDosItens.back()->onDataChange.set([this](db::DataSource &fonte, db::Field *campo) { DoOnDataChange(fonte, campo); });
        }
        ObjTabela->Atualizar();
    } catch (const std::exception &e) {
        throw EErro(QStringLiteral("Não foi possível abrir a entidade '") + Entidade + QStringLiteral("': ") + MensagemDaExcecao(e));
    }

    CampoChave = TLibCamposAgregados::ObterCampoChave(Entidade);
    if (CampoChave.isEmpty())
        LevantarErro(QStringLiteral("Campo chave não foi definido para a tabela '") + Entidade + u'\'');
    edId->SearchField = CampoChave;

    PreencherArgumentos(parametros, quantidade, nomeSolicitante);
    Iniciado = true;
}

void TAutoEdicao::IniciarRotina()
{
    CompiladorPascal->Compilar();
    ExecutarEvento(EventoAoCriar, &Argumentos);
}

void TAutoEdicao::ExecutarEvento(const QString &evento, QVariantList *argumentos)
{
    const bool doCiclo = evento == EventoAoCriar || evento == EventoAoAbrir;
    const bool silencioso = doCiclo && LibCamposAgregados && LibCamposAgregados->EmModoDeDepuracao();
    CompiladorPascal->ExecutarEvento(evento, argumentos, silencioso);
    // What the routine does while a record is shown is no change of the operator's.
    if (evento == EventoAoMostrarRegistro && ObjTabela)
        ObjTabela->AtualizarValoresBase();
    AtualizarBotoes();
}

void TAutoEdicao::MostrarRegistro()
{
    QVariantList argumentos{QVariant::fromValue(static_cast<void *>(ObjTabela ? ObjTabela->DataSetMestre() : nullptr))};
    ExecutarEvento(EventoAoMostrarRegistro, &argumentos);
}

void TAutoEdicao::DispararEvento(const QString &evento)
{
    if (evento == EventoAoCriar) {
        ExecutarEvento(evento, &Argumentos);
    } else if (evento == EventoAoMostrarRegistro) {
        MostrarRegistro();
    } else if (evento == EventoAposAlterarCampo) {
        db::Field *campo = CampoDoControle(QApplication::focusWidget(), this);
        db::Dataset *mestre = ObjTabela ? ObjTabela->DataSetMestre() : nullptr;
        if (!campo && mestre && mestre->isActive() && mestre->fieldCount() > 0)
            campo = &mestre->field(0);
        if (!campo)
            return;
        QVariantList argumentos = ArgumentosDoCampo(*campo);
        ExecutarEvento(evento, &argumentos);
    } else if (evento == EventoAoAbandonarEdicao) {
        QVariantList argumentos{false, true};
        ExecutarEvento(evento, &argumentos);
    } else {
        ExecutarEvento(evento, nullptr);
    }
}

void TAutoEdicao::AtualizarBotoes()
{
    if (!ObjTabela)
        return;
    const bool modificado = ObjTabela->FoiModificado();
    db::Dataset *mestre = ObjTabela->DataSetMestre();
    db::Field *chave = mestre && mestre->isActive() ? mestre->findField(CampoChave) : nullptr;
    btAplicar->setEnabled(modificado);
    btExcluir->setEnabled(!modificado && chave && !chave->isNull());
}

bool TAutoEdicao::ConfirmarGravacao(bool perguntar)
{
    if (!ObjTabela || !ObjTabela->FoiModificado())
        return true;
    if (!perguntar) {
        ObjTabela->Gravar();
        return true;
    }
    argumentosDoAbandono_ = {false, true};
    if (CompiladorPascal->ExecutarEvento(EventoAoAbandonarEdicao, &argumentosDoAbandono_, false)) {
        if (argumentosDoAbandono_.value(0).toBool())
            return false;
        if (argumentosDoAbandono_.value(1).toBool())
            ObjTabela->Gravar();
        return true;
    }
    switch (MensagemPergunta(QStringLiteral("Gravar o registro que está na tela ?"), 3 | 0x200)) {
    case 6:
        ObjTabela->Gravar();
        return true;
    case 7:
        return true;
    default:
        return false;
    }
}

void TAutoEdicao::ReiniciarPosicaoDosControles()
{
    for (auto *caixa : findChildren<QAbstractScrollArea *>())
        if (ui::isVclClass(caixa, QStringLiteral("TScrollBox")) || qobject_cast<ui::ScrollBox *>(caixa))
            caixa->verticalScrollBar()->setValue(0);
    for (auto *paginas : findChildren<QTabWidget *>())
        if (paginas->count() > 0)
            paginas->setCurrentIndex(0);
    for (auto *grade : findChildren<ui::DatasetGrid *>())
        if (grade->model() && grade->currentIndex().isValid())
            grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), 0));
}

void TAutoEdicao::FormShow()
{
    struct TLivre {
        bool &ocupado;
        ~TLivre() { ocupado = false; }
    } livre{Ocupado};
    Ocupado = true;
    if (LibCamposAgregados) {
        LibCamposAgregados->RestaurarDimensoes();
        LibCamposAgregados->AoMostrarForm();
        LibCamposAgregados->MontarModificacoesDoForm();
    }
    if (ObjTabela && ObjTabela->DataSetMestre()) {
        db::Dataset &mestre = *ObjTabela->DataSetMestre();
        if (!mestre.isActive())
            mestre.open();
        mestre.append();
    }
    ExecutarEvento(EventoAoAbrir, nullptr);
    MostrarRegistro();
}

void TAutoEdicao::btAplicarClick()
{
    TAmpulheta ampulheta;
    TValorTemporario ocupado(Ocupado, true, Ocupado);
    ExecutarEvento(EventoAoAplicar, nullptr);
    ConfirmarGravacao(false);
    db::Dataset &mestre = *ObjTabela->DataSetMestre();
    edId->setText(mestre.fieldByName(CampoChave).asString());
    edId->BuscarRegistro();
    MostrarRegistro();
    if (btNovo->isVisible() && btNovo->isEnabled())
        btNovo->setFocus();
}

void TAutoEdicao::btNovoClick()
{
    TAmpulheta ampulheta;
    if (!ConfirmarGravacao(true))
        return;
    TValorTemporario ocupado(Ocupado, true, Ocupado);
    edId->clear();
    edId->BuscarRegistro();
    ReiniciarPosicaoDosControles();
    if (edId->isVisible() && edId->isEnabled()) {
        edId->setFocus();
    } else {
        focusNextChild();
        MostrarRegistro();
    }
}

void TAutoEdicao::btLocalizarClick()
{
    TValorTemporario ocupado(Ocupado, true, Ocupado);
    db::Dataset &mestre = *ObjTabela->DataSetMestre();
    QString sql = mestre.sqlText();
    const int onde = sql.indexOf(QStringLiteral("=:CHAVE"), 0, Qt::CaseInsensitive);
    if (onde >= 0)
        sql.replace(onde, 7, QStringLiteral(" IS NOT NULL "));
    sql.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = sql;
    grade.CamposSomenteLeitura = QStringLiteral("*");
    const int chave = grade.SelecionarNumero(ExtrairTabelaDoSQL(sql), windowTitle() + QStringLiteral(": Localizar"), CampoChave);
    bool ok = false;
    int atual = edId->text().toInt(&ok);
    if (!ok)
        atual = 0;
    if (chave < 1 || chave == atual || !ConfirmarGravacao(true))
        return;
    edId->setText(QString::number(chave));
    edId->BuscarRegistro();
    MostrarRegistro();
}

void TAutoEdicao::btExcluirClick()
{
    if (MensagemPergunta(QStringLiteral("Você confirma a exclusão deste registro ?"), 4 | 0x100) != 6)
        return;
    ExecutarEvento(EventoAoExcluir, nullptr);
    const QList<db::Dataset *> itens = ObjTabela->DataSetsDeItens();
    for (db::Dataset *d : itens)
        d->disableControls();
    TValorTemporario ocupado(Ocupado, true, Ocupado);
    struct THabilitar {
        const QList<db::Dataset *> &itens;
        ~THabilitar()
        {
            for (db::Dataset *d : itens)
                d->enableControls();
        }
    } habilitar{itens};
    // Excluir runs the entity's delete in its own transaction, rolled back when it fails.
    try {
        ObjTabela->Excluir();
    } catch (...) {
        edId->BuscarRegistro();
        MostrarRegistro();
        throw;
    }
    edId->clear();
    edId->BuscarRegistro();
    focusNextChild();
}

void TAutoEdicao::edIdExit()
{
    TValorTemporario ocupado(Ocupado, true, Ocupado);
    MostrarRegistro();
}

void TAutoEdicao::DoOnDataChange(db::DataSource &, db::Field *campo)
{
    if (Ocupado)
        return;
    if (!campo || campo->kind() == db::FieldKind::Lookup) {
        AtualizarBotoes();
        return;
    }
    QVariantList argumentos = ArgumentosDoCampo(*campo);
    ExecutarEvento(EventoAposAlterarCampo, &argumentos);
}

TAutoEdicao *CriarAutoEdicaoDaRotina(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                                     const QString &nomeSolicitante)
{
    auto *janela = new TAutoEdicao(qobject_cast<QWidget *>(dono));
    ui::setOwner(janela, dono);
    try {
        janela->Iniciar(idPrgAgr, parametros, quantidade, nomeSolicitante);
    } catch (...) {
        delete janela;
        throw;
    }
    try {
        janela->IniciarRotina();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarException(janela, e, QStringLiteral("CriarAutoEdicao"));
    }
    return janela;
}

void RegistrarAutoEdicao()
{
    DefinirCriadorDeAutoEdicao([](QObject *dono, int id, const QVariantList &parametros, int quantidade,
                                  const QString &nomeSolicitante) -> QWidget * {
        return CriarAutoEdicaoDaRotina(dono, id, parametros, quantidade, nomeSolicitante);
    });
}
