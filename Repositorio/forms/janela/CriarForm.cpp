/*
 * Turns a window name or a PrgAgr row into a window. A table built on first use maps fixed names
 * to creators, each of which throws until RegistrarCriadorDeForm replaces it. CriarFormDoPrgAgr
 * tries a database routine first and falls back to the table. CriarFormDePrograma reads the
 * routine's type and parameters, chooses a base window or a class from them, and leaves a
 * requester record pending for the base window to take. The table and the two hooks are static, so
 * a change to them holds for the whole program.
 */
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

#include <QWidget>
#include <vector>

namespace {

// `criador` is callable even for a window nobody registered, so `disponivel` is what tells a real
// creator from the throwing one.
struct TEntrada {
    QString nome;
    QString parametrosFixos;
    TCriadorDeForm criador;
    bool disponivel = false;
};

TCriadorDeForm NaoDisponivel(const QString &nome)
{
    return [nome](QObject *, QStringList &, const QVariantList &, int) -> QWidget * { JanelaNaoDisponivel(nome); };
}

std::vector<TEntrada> &tabela()
{
    // Filled once, on the first call, and never resized afterwards, so the pointers Encontrar
    // returns stay valid.
    static std::vector<TEntrada> t = [] {
        const std::pair<const char *, const char *> entradas[] = {
            {"ListaBaseFrp4", ""},
            {"EdicaoDocFinanceiro", ""},
            {"EdicaoMapaCotacaoAgrupado", ""},
            {"EdicaoCadastro", ""},
            {"EdicaoLancamentoBancario", ""},
            {"EdicaoOrcamento", ""},
            {"EdicaoOrcamentoAtendimento", "Etapa=Atendimento"},
            {"EdicaoOrcamentoConfirmacao", "Etapa=Confirmação"},
            {"EdicaoOrcamentoVisualizacao", "Etapa=Visualização"},
            {"EdicaoOrcamentoAprovacao", "Etapa=Aprovação"},
            {"EdicaoOrcamentoManutencao", "Etapa=Manutenção"},
            {"EdicaoPedVenda", ""},
            {"ConsultaClientesEmAtraso", ""},
            {"SelecionarPrevisao", ""},
            {"EdicaoProduto", ""},
            {"EdicaoRequisicao", ""},
            {"PedeAutorizador", ""},
            {"MensagemEmailGenerica", ""},
            // the data forms the designer of a fiscal file's template opens over
            {"ArquivoFiscalGerar", ""},
            {"ArquivoDPMPGerar", ""},
            {"BHISSDigitalFormato", ""},
            // the DIRF's up to 2010, whose layout the options window designs
            {"DirfVisualizacao", ""},
            // the data form the NFS-e's proof models are designed on
            {"DanfeNFSeVisualizacao", ""},
            // the manifest's print, whose proof model the options window designs
            {"DAMDFEVisualizacao", ""},
            {"EspelhoDocCobranca", "eDocrec=true,eDocrec=true"},
        };
        std::vector<TEntrada> lista;
        for (const auto &[nome, fixos] : entradas) {
            const QString n = QString::fromUtf8(nome);
            lista.push_back(TEntrada{n, QString::fromUtf8(fixos), NaoDisponivel(n)});
        }
        return lista;
    }();
    return t;
}

TEntrada *Encontrar(const QString &nome)
{
    for (TEntrada &e : tabela())
        if (e.nome == nome)
            return &e;
    return nullptr;
}

TObterExecutorDoRelger &executorDoRelger()
{
    static TObterExecutorDoRelger f;
    return f;
}

TCriadorDeFormBase &criadorDeFormBase()
{
    static TCriadorDeFormBase f;
    return f;
}

// The name is matched without regard to case and the first match wins. The value is everything
// after the first "=", so "a=b=c" gives "b=c" for "a". A missing name and an empty value both
// return empty text.
QString Valor(const QStringList &lista, const QString &nome)
{
    for (const QString &par : lista) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual >= 0 && par.left(igual).compare(nome, Qt::CaseInsensitive) == 0)
            return par.mid(igual + 1);
    }
    return {};
}

QString TextoDoCampo(db::Dataset &programa, const char *campo)
{
    db::Field *f = programa.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}
}

void JanelaNaoDisponivel(const QString &nome)
{
    throw EErro(QStringLiteral("A janela '") + nome + QStringLiteral("' ainda não está disponível"));
}

QStringList NomesDeFormsCriaveis()
{
    QStringList nomes;
    for (const TEntrada &e : tabela())
        nomes.append(e.nome);
    return nomes;
}

QString ParametrosFixosDoForm(const QString &nome)
{
    const TEntrada *e = Encontrar(nome);
    return e ? e->parametrosFixos : QString();
}

bool RegistrarCriadorDeForm(const QString &nome, TCriadorDeForm criador, TCriadorDeForm *anterior)
{
    TEntrada *e = Encontrar(nome);
    if (!e)
        return false;
    // An entry that had no real creator hands back an empty function; registering that again
    // restores the "not available" state.
    if (anterior)
        *anterior = e->disponivel ? std::move(e->criador) : TCriadorDeForm();
    // Tested before the move below, which would leave `criador` in an unspecified state.
    e->disponivel = bool(criador);
    e->criador = criador ? std::move(criador) : NaoDisponivel(nome);
    return true;
}

bool CriadorDeFormDisponivel(const QString &nome)
{
    const TEntrada *e = Encontrar(nome);
    return e && e->disponivel;
}

QWidget *CriarFormPorNome(const QString &nome, QObject *dono, const QVariantList &parametros, int quantidade)
{
    TEntrada *e = Encontrar(nome);
    if (!e)
        return nullptr;
    // The creator may change the list it receives, so each call parses a new one.
    QStringList lista = LerCommaText(e->parametrosFixos);
    // A copy, so the function stays alive even if the entry is registered again while it runs.
    const TCriadorDeForm criador = e->criador;
    return criador(dono, lista, parametros, quantidade);
}

QWidget *CriarFormDoPrgAgr(const QString &nome, QObject *dono, const QVariantList &parametros, int quantidade)
{
    QWidget *form = nullptr;
    if (ModuloDados) {
        db::Dataset programas(QStringLiteral("qryPrgAgr"));
        programas.setConnection(&ModuloDados->EmpresaAdm);
        programas.setLockType(db::LockType::ReadOnly);
        programas.setSql(QStringList{QStringLiteral("select * from PrgAgr"),
                                     QStringLiteral("where Nome=:Nome and Linguagem='VCL'")});
        programas.paramByName(QStringLiteral("Nome")).setValue(nome);
        programas.open();
        // No row or several rows count as no routine, and the table is tried instead, as it is
        // when the routine yields no window.
        if (programas.recordCount() == 1) {
            QStringList lista;
            form = CriarFormDePrograma(programas, lista, dono, parametros, quantidade, QString());
        }
    }
    if (!form)
        form = CriarFormPorNome(nome, dono, parametros, quantidade);
    return form;
}

QWidget *CriarFormDePrograma(db::Dataset &programa, QStringList &lista, QObject *dono, const QVariantList &parametros,
                             int quantidade, const QString &nomeSolicitante)
{
    const QString tipo = TextoDoCampo(programa, "Tipo");
    // Appended after what the caller put in `lista`; as Valor takes the first match, the caller's
    // values win over the routine's.
    lista.append(LerCommaText(TextoDoCampo(programa, "Parametros")));
    bool ok = false;
    int versao = Valor(lista, QStringLiteral("Versao")).trimmed().toInt(&ok);
    if (!ok)
        versao = 0;
    const int id = programa.fieldByName(QStringLiteral("idPrgAgr")).value().toInt();

    const bool relatorio = tipo == QStringLiteral("Relatório");
    // A missing or non-numeric "Versao" counts as 0. So a "Tela" without it opens and one with
    // "Versao=1" does not, while a "Relatório" opens only with "Versao=1".
    const bool abre = ((tipo == QStringLiteral("Edição") || tipo == QStringLiteral("Tela")) && versao != 1) ||
                      (relatorio && versao == 1);
    if (!abre)
        return nullptr;

    QString nomeBase;
    if (relatorio) {
        // Without the hook the base name stays empty and the class below decides.
        if (executorDoRelger())
            nomeBase = executorDoRelger()(Valor(lista, QStringLiteral("id")).trimmed().toInt());
    } else {
        nomeBase = Valor(lista, QStringLiteral("NomeTelaBase"));
    }

    // With no base window, "Edição" without a class is treated as TAutoEdicao; a "Tela" without a
    // class gives null.
    if (nomeBase.isEmpty()) {
        const QString classe = Valor(lista, QStringLiteral("Classe"));
        if (classe == QStringLiteral("TAutoEdicao") || (tipo == QStringLiteral("Edição") && classe.isEmpty()))
            return CriarAutoEdicao(dono, id, parametros, quantidade, nomeSolicitante);
        if (classe == QStringLiteral("TFormBase")) {
            if (!criadorDeFormBase())
                JanelaNaoDisponivel(QStringLiteral("FormBase"));
            return criadorDeFormBase()(dono, id, parametros, quantidade, nomeSolicitante);
        }
        return nullptr;
    }

    TEntrada *e = Encontrar(nomeBase);
    if (!e)
        return nullptr;
    auto solicitante = std::make_unique<TSolicitante>();
    solicitante->IdPrograma = id;
    // Copies only as many values as both sides hold. The creator still receives the whole
    // `parametros`, and the count is recorded as given.
    for (int i = 0; i < int(solicitante->Parametros.size()) && i < parametros.size(); ++i)
        solicitante->Parametros[size_t(i)] = parametros[i];
    solicitante->QuantidadeDeParametros = quantidade;
    solicitante->Componente = dono;
    // Kept only to compare addresses later; ownership leaves with the move on the next line.
    TSolicitante *meu = solicitante.get();
    // Must come before the creator runs, so that the window can take the record while it is being
    // made.
    DefinirSolicitantePendente(std::move(solicitante));

    CopiarMatrizDeParametros(LerCommaText(e->parametrosFixos), lista);
    const TCriadorDeForm criador = e->criador;
    // A record nobody took (the creator failed, or made no window) must not reach the next
    // window that is opened.
    struct Liberar {
        TSolicitante *meu;
        ~Liberar()
        {
            // Withdraws the record only if it is still this one; another one made pending in the
            // meantime stays. The destructor runs on a normal return and on an exception alike.
            if (SolicitantePendenteDefinido() == meu)
                RetirarSolicitantePendente();
        }
    } liberar{meu};
    return criador(dono, lista, parametros, quantidade);
}

TObterExecutorDoRelger DefinirObterExecutorDoRelger(TObterExecutorDoRelger obter)
{
    // The previous hook is returned, so a caller can put it back later.
    TObterExecutorDoRelger antes = std::move(executorDoRelger());
    executorDoRelger() = std::move(obter);
    return antes;
}

TCriadorDeFormBase DefinirCriadorDeFormBase(TCriadorDeFormBase criar)
{
    TCriadorDeFormBase antes = std::move(criadorDeFormBase());
    criadorDeFormBase() = std::move(criar);
    return antes;
}
