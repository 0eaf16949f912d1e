#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"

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

void TLibCamposAgregados::Iniciar(QWidget *janela, int *idPrograma)
{
    janela_ = janela;
    // The routine stored for a standard window comes with the customisation runtime; what
    // is read here is the routine a caller asked for.
    if (!idPrograma || *idPrograma <= 0 || !ModuloDados)
        return;
    qryPrgAgrPorId.close();
    qryPrgAgrPorId.setConnection(&ModuloDados->EmpresaAdm);
    qryPrgAgrPorId.paramByName(QStringLiteral("idPrgAgr")).setValue(*idPrograma);
    qryPrgAgrPorId.open();
    if (qryPrgAgrPorId.isEmpty()) {
        qryPrgAgrPorId.close();
        *idPrograma = 0;
        return;
    }
    if (!EmModoDeDepuracao() && qryPrgAgrPorId.fieldByName(QStringLiteral("Status")).asString() == u"Inativo") {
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
    return !janela_;
}

void TLibCamposAgregados::DefinirTitulo(const QString &titulo)
{
    if (!janela_)
        return;
    QString nome;
    if (qryPrgAgrPorId.isActive() && !qryPrgAgrPorId.isEmpty())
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
