#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"

#include <QWidget>

TLibCamposAgregados::TLibCamposAgregados(QObject *dono) : QObject(dono)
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
        MensagemAdvertencia(QStringLiteral("Esta rotina foi customizada com o nome '") +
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
    const QStringList linhas = SepararLinhasDeParametros(definicao);
    QStringList declaracoes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList colunas = LerCommaText(linhas[i]);
        if (colunas.size() != 3)
            LevantarErro(QStringLiteral("Lista de parâmetros está com formato irregular no item ") + QString::number(i) +
                         QStringLiteral(": ") + definicao);
        const QString &tipo = colunas[1];
        declaracoes << colunas[0] + (tipo == u"Numérico" ? QStringLiteral("=double")
                                     : tipo == u"Data"   ? QStringLiteral("=datetime")
                                                         : QStringLiteral("=String"));
    }
    return declaracoes.join(u',');
}

QStringList *TLibCamposAgregados::MontarDefinicaoDoCampo(const QString &, const QString &, QStringList *)
{
    return nullptr;
}

QObject *TLibCamposAgregados::CriarObjetoAgregado(const QString &tipo, const QString &, const QStringList &)
{
    throw EErro(QStringLiteral("Objeto '") + tipo + QStringLiteral("' não foi definido"));
}

QString TObjetoAgregado::ObterTipo() const { return QString::fromLatin1(metaObject()->className()); }
void TObjetoAgregado::Iniciar(const QStringList &) {}
void TObjetoAgregado::Acionar() {}
void TObjetoAgregado::AssinalarParametro(const QString &, const QVariant &, QObject *) {}

db::FieldType ObterTipoDeCampoPorLetra(const QString &letra, int tamanho, int decimais)
{
    if (letra.isEmpty())
        return db::FieldType::Unknown;
    switch (letra.at(0).unicode()) {
    case 'B': return db::FieldType::Blob;
    case 'C': return db::FieldType::String;
    case 'D': return db::FieldType::DateTime;
    case 'N': return decimais != 0 || tamanho > 9 ? db::FieldType::Float : db::FieldType::Integer;
    case 'I':
    case 'S': return db::FieldType::Integer;
    case 'T': return db::FieldType::Memo;
    default: return db::FieldType::Unknown;
    }
}

QStringList SepararLinhasDeParametros(const QString &texto)
{
    QStringList linhas;
    if (texto.isEmpty())
        return linhas;
    for (const QString &linha : texto.split(u'|'))
        linhas << MontarCommaText(linha.split(u'~'));
    return linhas;
}

QString ObterValorDeParametro(const QString &nome, const QString &texto)
{
    for (const QString &par : LerCommaText(texto)) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual >= 0 && par.left(igual).compare(nome, Qt::CaseInsensitive) == 0)
            return par.mid(igual + 1);
    }
    return {};
}

QString ObterNomeBase(const QString &nome)
{
    const qsizetype sublinhado = nome.indexOf(u'_');
    return sublinhado < 0 ? nome : nome.left(sublinhado);
}

void CopiarMatrizDeParametros(const QStringList &origem, QStringList &destino)
{
    destino.append(origem);
}

QWidget *CriarAutoEdicao(QObject *, int, const QVariantList &, int, const QString &)
{
    throw EErro(QStringLiteral("A janela 'AutoEdicao' ainda não está disponível"));
}
