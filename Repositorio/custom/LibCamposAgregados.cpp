#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/EdicaoBase.h"
#include "Repositorio/forms/FormBase.h"
#include "Repositorio/forms/Janela.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Ownership.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

TLibCamposAgregados::TLibCamposAgregados(QObject *dono) : TCustomizacao(dono)
{
    setObjectName(QStringLiteral("LibCamposAgregados"));
    qryPrgAgrPorId.setLockType(db::LockType::ReadOnly);
    qryPrgAgrPorId.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where idPrgAgr=:idPrgAgr")});
}

TLibCamposAgregados::~TLibCamposAgregados() = default;

namespace {

const QString RepositorioDeCustomizacao = QStringLiteral("TLibAgr");

QObject *donoDe(const QObject *o)
{
    if (!o)
        return nullptr;
    if (QObject *d = ui::owner(o))
        return d;
    return o->parent();
}

// The component or one of its owners is the customisation repository.
bool noRepositorio(const QObject *o)
{
    for (; o; o = donoDe(o))
        if (ui::isVclClass(o, RepositorioDeCustomizacao))
            return true;
    return false;
}

bool chamadaPeloRepositorio(const TJanela *j)
{
    return j && j->Solicitante && noRepositorio(j->Solicitante->Componente.data());
}

}

void TLibCamposAgregados::Iniciar(QWidget *janela, int *idPrograma)
{
    janela_ = janela;
    janelaBase_ = qobject_cast<TJanela *>(janela);
    edicao_ = qobject_cast<TEdicaoBase *>(janela);
    formBase_ = qobject_cast<TFormBase *>(janela);
    const bool depuracao = EmModoDeDepuracao();
    if (depuracao && janela)
        janela->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    if (!ModuloDados)
        return;
    auto abrirRotina = [this](int id) {
        qryPrgAgrPorId.close();
        qryPrgAgrPorId.setConnection(&ModuloDados->EmpresaAdm);
        qryPrgAgrPorId.paramByName(QStringLiteral("idPrgAgr")).setValue(id);
        qryPrgAgrPorId.open();
        return !qryPrgAgrPorId.isEmpty();
    };
    auto inativa = [this] { return qryPrgAgrPorId.fieldByName(QStringLiteral("Status")).asString() == u"Inativo"; };

    if (formBase_) {
        // A screen built by its routine: it exists only through it.
        const int id = idPrograma ? *idPrograma : 0;
        if (!abrirRotina(id))
            LevantarErro(QStringLiteral("Rotina com o número %1 não foi encontrada").arg(id));
        if (!depuracao && inativa())
            LevantarErro(QStringLiteral("Esta rotina foi colocada como inativa"));
        return;
    }
    if (!janelaBase_)
        LevantarErro();
    if (!idPrograma)
        return;
    if (*idPrograma == 0)
        *idPrograma = ObterIdPrgAgrChamadoDoMenuPrincipal(ObterNomeBase(janela->objectName()));
    if (*idPrograma <= 0)
        return;
    if (!abrirRotina(*idPrograma)) {
        // A routine deleted since it was attached: the window runs as built.
        qryPrgAgrPorId.close();
        *idPrograma = 0;
        return;
    }
    if (!depuracao && inativa()) {
        MensagemErro(QStringLiteral("Esta rotina foi customizada com o nome '") +
                     qryPrgAgrPorId.fieldByName(QStringLiteral("Nome")).asString() +
                     QStringLiteral("' e colocada como inativa"));
        *idPrograma = -1;
    }
}

void TLibCamposAgregados::AoMostrarForm() {}

void TLibCamposAgregados::MontarModificacoesDoForm() {}

void TLibCamposAgregados::RestaurarDimensoes() {}

bool TLibCamposAgregados::EmModoDeDepuracao() const
{
    if (!janela_)
        return true;
    if (noRepositorio(donoDe(janela_)))
        return true;
    const auto *janela = qobject_cast<const TJanela *>(janela_.data());
    if (!janela || !janela->Solicitante)
        return false;
    if (chamadaPeloRepositorio(janela))
        return true;
    QObject *dono = donoDe(janela_);
    if (chamadaPeloRepositorio(qobject_cast<const TJanela *>(dono)))
        return true;
    return dono && ui::isVclClass(dono, QStringLiteral("TAutoEdicao")) && noRepositorio(donoDe(dono));
}

TCompiladorPascal *TLibCamposAgregados::ObterCompiladorDoForm() const
{
    if (formBase_)
        return formBase_->CompiladorPascal;
    if (janelaBase_)
        return janelaBase_->CompiladorPascal;
    LevantarErro();
}

void TLibCamposAgregados::ppiForcarFechamentoClick()
{
    QWidget *janela = janela_;
    if (!janela)
        return;
    if (janelaBase_)
        janelaBase_->ForcarFechamento();
    else if (ui::isShownModally(janela))
        ui::setModalResult(janela, int(ui::ModalResult::Cancel));
    else {
        janela->setAttribute(Qt::WA_DeleteOnClose, true);
        janela->close();
    }
}

void TLibCamposAgregados::DefinirTitulo(const QString &titulo)
{
    if (!janela_)
        return;
    // The name of the routine the window's script host runs.
    QString nome;
    if (TCompiladorPascal *c = formBase_ || janelaBase_ ? ObterCompiladorDoForm() : nullptr)
        nome = c->ObterNomeDaRotina();
    if (nome.isEmpty() && qryPrgAgrPorId.isActive() && !qryPrgAgrPorId.isEmpty())
        nome = qryPrgAgrPorId.fieldByName(QStringLiteral("Nome")).asString();
    titulo_ = titulo.trimmed().isEmpty() ? QStringLiteral("<Título indefinido>") : titulo.trimmed();
    sufixo_ = QStringLiteral(" [") + nome + u']';
    if (EmModoDeDepuracao())
        sufixo_ += QStringLiteral(" (Em modo depuração)");
    comTitulo_ = true;
    janela_->setWindowTitle(titulo_ + sufixo_);
}

void TLibCamposAgregados::AlterarTitulo(const QString &titulo)
{
    titulo_ = titulo;
    comTitulo_ = true;
    AtualizarTitulo();
}

void TLibCamposAgregados::AtualizarTitulo()
{
    if (!janela_ || !comTitulo_)
        return;
    const QString legenda = titulo_ + sufixo_;
    if (janela_->windowTitle() != legenda)
        janela_->setWindowTitle(legenda);
}

QString TLibCamposAgregados::MontarDeclaracaoDosParametros(const QString &definicao)
{
    return ::MontarDeclaracaoDosParametros(definicao);
}

bool TLibCamposAgregados::LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor)
{
    return ::LerMatrizComParametros(matriz, nome, valor);
}

QStringList *TLibCamposAgregados::MontarDefinicaoDoCampo(const QString &, const QString &, QStringList *)
{
    return nullptr;
}

QString TLibCamposAgregados::ObterTipoSQLDoCampo(const QString &tabela, const QString &campo)
{
    QStringList definicao;
    if (!MontarDefinicaoDoCampo(tabela, campo, &definicao))
        return {};
    QString tipo;
    for (const QString &linha : definicao)
        if (ValorDaLinha(linha, QStringLiteral("Tipo"), tipo))
            break;
    const QString tamanho = QString::number(InteiroDaDefinicao(definicao, QStringLiteral("Tamanho")));
    const QString decimais = QString::number(InteiroDaDefinicao(definicao, QStringLiteral("Decimais")));
    switch (tipo.isEmpty() ? 0 : tipo.at(0).unicode()) {
    case 'B': return QStringLiteral("image");
    case 'C': return QStringLiteral("varchar(") + tamanho + u')';
    case 'D': return QStringLiteral("datetime");
    case 'I': return QStringLiteral("integer");
    case 'N': return QStringLiteral("decimal(") + tamanho + u',' + decimais + u')';
    case 'T': return QStringLiteral("text");
    default: return {}; // "S", the serial key, is declared by the table itself
    }
}

QObject *TLibCamposAgregados::CriarObjetoAgregado(const QString &tipo, const QString &, const QStringList &)
{
    throw EErro(QStringLiteral("Objeto '") + tipo + QStringLiteral("' não foi definido"));
}


void RegistrarCustomizacao()
{
    DefinirCriadorDeCustomizacao([](QObject *dono) -> TCustomizacao * { return new TLibCamposAgregados(dono); });
}

QString LerValorDeOpcao(const QString &identificador, const QString &nome)
{
    if (!ModuloDados)
        return {};
    QStringList linhas;
    ModuloDados->LerOpcoes(identificador, linhas);
    return ObterValorDeParametro(nome, linhas.join(u','));
}

void GravarValorDeOpcao(const QString &identificador, const QString &nome, const QString &valor)
{
    QStringList linhas;
    ModuloDados->LerOpcoes(identificador, linhas);
    ModuloDados->GravarOpcoes(identificador, LerCommaText(AlterarValorDeParametro(nome, valor, linhas.join(u','))));
}

QString AlterarValorDeParametro(const QString &nome, const QString &valor, const QString &texto)
{
    QStringList itens = LerCommaText(texto);
    bool achou = false;
    for (QString &item : itens) {
        const qsizetype igual = item.indexOf(u'=');
        const QString n = igual < 0 ? item : item.left(igual);
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            item = nome + u'=' + valor;
            achou = true;
            break;
        }
    }
    if (!achou)
        itens << nome + u'=' + valor;
    return MontarCommaText(itens);
}

int ObterIdPrgAgrChamadoDoMenuPrincipal(const QString &janela)
{
    bool ok = false;
    const int id = LerValorDeOpcao(janela + QStringLiteral("ChamadoDoMenuPrincipal"), QStringLiteral("id")).trimmed().toInt(&ok);
    return ok ? id : 0;
}

void GravarIdPrgAgrChamadoDoMenuPrincipal(const QString &janela, int idPrgAgr)
{
    GravarValorDeOpcao(janela + QStringLiteral("ChamadoDoMenuPrincipal"), QStringLiteral("id"), QString::number(idPrgAgr));
}

const QStringList &TabelasProtegidas()
{
    static const QStringList tabelas{
        // the customisation's own
        QStringLiteral("FormAgr"), QStringLiteral("TabAgr"), QStringLiteral("MenuAgr"), QStringLiteral("PrgAgr"),
        QStringLiteral("PrgAgrPar"), QStringLiteral("LibAgr"), QStringLiteral("CampoAgr"), QStringLiteral("RELGER"), QStringLiteral("RELGERParams"),
        QStringLiteral("PERMISS"), QStringLiteral("GRPOPD"), QStringLiteral("Características"),
        // operators, their rights and passwords, the options and the logs
        QStringLiteral("OPERADOR"), QStringLiteral("Opções"), QStringLiteral("TbViews"), QStringLiteral("SenhaAutorizador"),
        QStringLiteral("RegAutorizacao"), QStringLiteral("CCustoOperador"), QStringLiteral("OPLOCAL"),
        QStringLiteral("OPCONTA"), QStringLiteral("RegMov"), QStringLiteral("StatusBD"),
        QStringLiteral("NumeracaoAutomatica"), QStringLiteral("Relatório")};
    return tabelas;
}

bool TabelaProtegida(const QString &tabela)
{
    return TabelasProtegidas().contains(tabela.trimmed(), Qt::CaseInsensitive);
}

QStringList ObterNomesDeTabelasPrincipais()
{
    QStringList nomes;
    auto acrescentar = [&nomes](const QString &nome) {
        if (!nome.isEmpty() && !nomes.contains(nome, Qt::CaseInsensitive))
            nomes << nome;
    };
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryTabelasPrincipais"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringList{
            QStringLiteral("select NOME from TabAgr t where ITEM_DE is null"),
            QStringLiteral("and (not exists (select 1 from [Características] c where c.idTabela = t.NOME)"),
            QStringLiteral("or exists (select 1 from CampoAgr a where a.Tabela = t.NOME))")});
        q.open();
        for (q.first(); !q.eof(); q.next())
            acrescentar(q.field(0).asString().trimmed());
    }
    for (const TInfoTabelaDicionario &t : TabelasDoDicionario()) {
        bool item = false, chave = false;
        const std::vector<TInfoCampoDicionario *> campos = CamposDaTabela(&t);
        for (size_t i = 0; i < campos.size(); ++i) {
            const TInfoCampoDicionario *c = campos[i];
            item = item || (!c->Item.trimmed().isEmpty() && c->Item.trimmed() != u"Não");
            chave = chave || c->Tipo == 'S' || (i == 0 && c->Chave);
        }
        if (!item && chave)
            acrescentar(t.Nome);
    }
    nomes.erase(std::remove_if(nomes.begin(), nomes.end(), [](const QString &n) { return TabelaProtegida(n); }),
                nomes.end());
    nomes.sort(Qt::CaseInsensitive);
    return nomes;
}
