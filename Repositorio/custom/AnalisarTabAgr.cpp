#include "Repositorio/custom/AnalisarTabAgr.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ObjetosSQL.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/PedeNovaColuna.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <memory>

namespace {

QString Texto(db::Dataset &ds, const char *campo)
{
    db::Field *f = ds.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

int NumeroOuMenosUm(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}


QString SemDono(const QString &tabela)
{
    return tabela.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive) ? tabela.mid(4) : tabela;
}

}

TAnalisarTabAgr::TAnalisarTabAgr(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("AnalisarTabAgr"));
    for (db::Dataset *q : {&qryCampoAgr, &qryTabAgr, &qryPrgAgr})
        q->setLockType(db::LockType::ReadOnly);
    qryCampoAgr.setSql(QStringLiteral("select * from CampoAgr where Tabela=:Tabela"));
    qryTabAgr.setSql(QStringLiteral("select * from TabAgr where NOME=:Tabela"));
    qryPrgAgr.setSql(QStringList{QStringLiteral("select idPrgAgr,Nome,Tipo,Status,Depuracao,Fonte from PrgAgr"),
                                 QStringLiteral("where Tabela=:Tabela and Linguagem = 'SQL'")});
    if (ModuloDados)
        for (db::Dataset *q : {&qryTabelaAgregada, &qryCampoAgr, &qryTabAgr, &qryPrgAgr})
            q->setConnection(&ModuloDados->Empresa);
}

TAnalisarTabAgr::~TAnalisarTabAgr()
{
    delete motor_;
}

void TAnalisarTabAgr::RegistrarOcorrencia(const QString &entidade, const QString &mensagem)
{
    if (Evolucao)
        Evolucao->AdicionarOcorrencia(entidade + QStringLiteral(": ") + mensagem);
}

void TAnalisarTabAgr::Executar()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode analisar as entidades"));
    Evolucao = new TEvolucaoComLista(nullptr);
    Evolucao->setWindowTitle(QStringLiteral("Análise das entidades"));
    EntidadesComOcorrencias = 0;
    Evolucao->Iniciar();
    bool cancelada = false;
    try {
        Evolucao->DefinirFase(QStringLiteral("Obtendo lista de entidades..."));
        AnalisarLista(ObterNomesDeTabelasPrincipais());
    } catch (const EAbort &) {
        if (!Evolucao || !Evolucao->PedidoDeCancelamento) {
            if (Evolucao)
                Evolucao->Terminar(false);
            throw;
        }
        cancelada = true;
    } catch (...) {
        if (Evolucao)
            Evolucao->Terminar(false);
        throw;
    }
    if (!Evolucao)
        return;
    if (cancelada)
        Evolucao->DefinirFase(QStringLiteral("Análise cancelada"));
    else if (EntidadesComOcorrencias == 0)
        Evolucao->DefinirFase(QStringLiteral("Análise concluída com sucesso"));
    else
        Evolucao->DefinirFase(QStringLiteral("Análise concluída com ocorrências(s), ") + QString::number(EntidadesComOcorrencias) +
                              QStringLiteral(" tabela(s) devem ser verificadas"));
    Evolucao->Terminar(true);
}

void TAnalisarTabAgr::AnalisarLista(const QStringList &entidades)
{
    QStringList lista = entidades;
    lista.sort(Qt::CaseInsensitive);
    Evolucao->Preparar(100, int(lista.size()), 1);
    for (const QString &nome : lista) {
        Evolucao->AvancarItem();
        Evolucao->DefinirFase(QStringLiteral("Analisando entidade '") + nome + QStringLiteral("'..."));
        OcorrenciaNaEntidade = false;
        try {
            AnalisarEntidade(nome);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            OcorrenciaNaEntidade = true;
            const auto *erro = dynamic_cast<const EErro *>(&e);
            RegistrarOcorrencia(nome, erro ? erro->Mensagem() : QString::fromUtf8(e.what()));
        }
        if (OcorrenciaNaEntidade)
            ++EntidadesComOcorrencias;
    }
}

void TAnalisarTabAgr::AnalisarEntidade(const QString &entidade)
{
    std::unique_ptr<TObjTabela> objeto(TObjTabela::CriarEntidade(entidade, this));
    QStringList tabelas;
    objeto->ListarTabelas(tabelas);
    {
        // The entity's tables, columns and indexes all or none.
        db::TransactionGuard transacao(ModuloDados->Empresa);
        for (const QString &tabela : tabelas) {
            qryTabAgr.close();
            qryTabAgr.paramByName(QStringLiteral("Tabela")).setValue(tabela);
            qryTabAgr.open();
            AnalisarTabela(tabela, qryTabAgr);
        }
        transacao.commit();
    }
    for (const QString &tabela : tabelas)
        RecriarRotinas(entidade, tabela);
}

void TAnalisarTabAgr::RecriarRotinas(const QString &entidade, const QString &tabela)
{
    qryPrgAgr.close();
    qryPrgAgr.paramByName(QStringLiteral("Tabela")).setValue(tabela);
    qryPrgAgr.open();
    for (qryPrgAgr.first(); !qryPrgAgr.eof(); qryPrgAgr.next()) {
        const QString nome = Texto(qryPrgAgr, "Nome");
        const QString tipo = Texto(qryPrgAgr, "Tipo");
        try {
            if (tipo == u"Gatilho" && Texto(qryPrgAgr, "Status") != u"Ativo")
                ExcluirObjetoSQL(nome, tipo, ModuloDados->EmpresaAdm);
            else
                RecriarObjetoSQL(nome, qryPrgAgr.fieldByName(QStringLiteral("Fonte")).asString(), tipo, ModuloDados->Empresa);
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            // A routine the database cannot take is named; the tables stay as analysed.
            OcorrenciaNaEntidade = true;
            const auto *erro = dynamic_cast<const EErro *>(&e);
            RegistrarOcorrencia(entidade, QStringLiteral("rotina '") + nome + QStringLiteral("' (") + tipo + QStringLiteral("): ") +
                                              (erro ? erro->Mensagem() : QString::fromUtf8(e.what())));
        }
    }
}

void TAnalisarTabAgr::AnalisarTabela(const QString &tabela, db::Dataset &linha)
{
    if (!motor_)
        motor_ = new TLibCamposAgregados(nullptr);
    db::Connection &conexao = linha.connection() ? *linha.connection() : ModuloDados->Empresa;
    const bool padrao = ObterInfoTabela(SemDono(tabela)) != nullptr;
    if (!padrao && !linha.isEmpty()) {
        const QString chave = Texto(linha, "CHAVE");
        const QString tabelaSQL = QuotarIdentificador(SemDono(tabela));
        if (!conexao.catalog().findTable(SemDono(tabela)))
            conexao.execute(QStringLiteral("create table ") + tabelaSQL + QStringLiteral(" (") + QuotarIdentificador(chave) +
                            QStringLiteral(" integer identity primary key)"));
        qryTabelaAgregada.close();
        qryTabelaAgregada.setConnection(&conexao);
        qryTabelaAgregada.setSql(QStringLiteral("select * from ") + tabelaSQL + QStringLiteral(" where ") +
                                 QuotarIdentificador(chave) + QStringLiteral("=-1"));
        qryTabelaAgregada.open();
        const QString itemDe = Texto(linha, "ITEM_DE");
        const QString itemChave = Texto(linha, "ITEM_CHAVE");
        if (!itemDe.isEmpty() && !itemChave.isEmpty() && !qryTabelaAgregada.findField(itemChave)) {
            QStringList definicao;
            if (motor_->MontarDefinicaoDoCampo(itemDe, TLibCamposAgregados::ObterCampoChave(itemDe), &definicao)) {
                QString tipo = ValorDaDefinicao(definicao, QStringLiteral("Tipo"));
                if (tipo == u"S")
                    tipo = QStringLiteral("I");
                AcrescentarColunaNaTabela(qryTabelaAgregada, itemChave, tipo,
                                          NumeroOuMenosUm(ValorDaDefinicao(definicao, QStringLiteral("Tamanho"))),
                                          NumeroOuMenosUm(ValorDaDefinicao(definicao, QStringLiteral("Decimais"))));
            }
        }
        qryTabelaAgregada.close();
        conexao.execute(QStringLiteral("GRANT SELECT,INSERT,UPDATE,DELETE ON ") + tabelaSQL + QStringLiteral(" TO public"));
    }
    qryCampoAgr.close();
    qryCampoAgr.setConnection(&conexao);
    qryCampoAgr.paramByName(QStringLiteral("Tabela")).setValue(tabela);
    qryCampoAgr.open();
    for (qryCampoAgr.first(); !qryCampoAgr.eof(); qryCampoAgr.next()) {
        const QString aviso = TLibCamposAgregados::AtualizarColunaFisica(qryCampoAgr);
        if (!aviso.isEmpty()) {
            OcorrenciaNaEntidade = true;
            RegistrarOcorrencia(tabela, aviso);
        }
    }
    if (!padrao)
        RecriarIndices(linha);
}

void TAnalisarTabAgr::RecriarIndices(db::Dataset &linha)
{
    if (linha.isEmpty())
        return;
    const QString definicoes = Texto(linha, "CHAVE") + QStringLiteral("\r\n") + Texto(linha, "ITEM_CHAVE") +
                               QStringLiteral("\r\n") +
                               (linha.fieldByName(QStringLiteral("INDICES")).isNull()
                                    ? QString()
                                    : linha.fieldByName(QStringLiteral("INDICES")).asString());
    RecriarIndicesDaTabela(Texto(linha, "NOME"), definicoes,
                           linha.connection() ? *linha.connection() : ModuloDados->Empresa);
}

TEvolucaoComLista *AnalisarEntidades(QObject *dono)
{
    TAnalisarTabAgr analise(dono);
    analise.Executar();
    return analise.Evolucao;
}
