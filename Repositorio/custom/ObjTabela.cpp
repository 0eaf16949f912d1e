#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/EdicaoBase.h"
#include "Repositorio/forms/FormBase.h"
#include "Repositorio/forms/Janela.h"

namespace {

// The routines bound to the entity's tables and their bound fields, SQL before Pascal; line 4
// is the list of the entity's tables.
QStringList SqlDosProcedimentos(const QString &condicao)
{
    return {QStringLiteral("select p.Nome, p.Linguagem, p.Tipo as TipoPrg, p.Tabela, p.Fonte, r.idPrgAgrPar,"),
            QStringLiteral("  r.Tabela as TabelaPar, r.Campo, r.Tipo as TipoPar, p.idPrgAgr"),
            QStringLiteral("from PrgAgr p left join PrgAgrPar r on r.fkPrgAgr = p.idPrgAgr"),
            condicao + QStringLiteral(" p.Linguagem in ('SQL','Pascal') and p.Tipo in ('Cálculo','Validação','Propagação') and p.Tabela in"),
            QStringLiteral("/*Linha 4*/('')"),
            QStringLiteral("order by p.Linguagem desc, p.idPrgAgr, r.idPrgAgrPar")};
}

TLibCamposAgregados *MotorDaJanela(QObject *dono)
{
    if (auto *janela = qobject_cast<TJanela *>(dono))
        return qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
    if (auto *form = qobject_cast<TFormBase *>(dono))
        return qobject_cast<TLibCamposAgregados *>(form->LibCamposAgregados);
    return nullptr;
}

}

TObjTabela *TObjTabela::CriarEntidade(const QString &tabela, QObject *dono)
{
    auto *entidade = new TObjTabela(dono);
    try {
        entidade->Iniciar(tabela);
    } catch (...) {
        delete entidade;
        throw;
    }
    return entidade;
}

TObjTabela::TObjTabela(QObject *dono) : QObject(dono)
{
    for (db::Dataset *q : {&qryPrgAgrComPars, &qryPrgAgrComParsParaDepuracao, &qryPrgAgrComParsParaEdicao})
        q->setLockType(db::LockType::ReadOnly);
    qryPrgAgrComPars.setSql(SqlDosProcedimentos(QStringLiteral("where p.Status = 'Ativo' and")));
    qryPrgAgrComParsParaDepuracao.setSql(SqlDosProcedimentos(QStringLiteral("where p.Depuracao = 'Sim' and")));
    qryPrgAgrComParsParaEdicao.setSql(SqlDosProcedimentos(QStringLiteral("where")));
}

TObjTabela::~TObjTabela()
{
    if (motor_ && motor_->ObjTabela() == this)
        motor_->VincularObjTabela(nullptr);
    if (motorProprio_)
        delete motor_.data();
}

void TObjTabela::Iniciar(const QString &tabela)
{
    tabela_ = tabela.trimmed();
    motor_ = MotorDaJanela(parent());
    auto *edicao = qobject_cast<TEdicaoBase *>(parent());
    if (!motor_) {
        motor_ = new TLibCamposAgregados(nullptr);
        motorProprio_ = true;
    }
    motor_->VincularObjTabela(this);
    if (edicao)
        motor_->DefinirEntidadeDaJanela(this);
    listaDeTabelas_ = TextoParaLiteralSQL(tabela_);
    chave_ = TLibCamposAgregados::ObterCampoChave(tabela_);
    if (chave_.isEmpty())
        throw EErro(QStringLiteral("Campo chave não foi definido para a tabela '%1'").arg(tabela_));
    if (edicao && motor_->Janela() == edicao) {
        mestre_ = &edicao->TabelaEdicao;
    } else {
        mestreProprio_ = std::make_unique<db::Dataset>(QStringLiteral("Tabela"));
        mestre_ = mestreProprio_.get();
        mestre_->setOwner(this);
        mestre_->setConnection(&ModuloDados->Empresa);
        mestre_->setSql(QStringLiteral("select * from %1 where %2=:CHAVE").arg(QuotarIdentificador(tabela_), QuotarIdentificador(chave_)));
        mestre_->paramByName(QStringLiteral("CHAVE")).setType(db::FieldType::Integer);
        motor_->AcrescentarCamposAgregados(*mestre_, tabela_, chave_);
    }
    db::Dataset &procedimentos = qryPrgAgrComPars;
    if (motor_->EmModoDeDepuracao())
        procedimentos.setSql(qryPrgAgrComParsParaDepuracao.sql());
    procedimentos.close();
    procedimentos.setConnection(&ModuloDados->EmpresaAdm);
    procedimentos.setSqlLine(4, u'(' + listaDeTabelas_ + u')');
}

void TObjTabela::Atualizar()
{
    if (mestre_ && !mestre_->isActive())
        mestre_->open();
    AtualizarProcedimentosVinculados();
}

void TObjTabela::AtualizarProcedimentosVinculados()
{
    qryPrgAgrComPars.close();
    qryPrgAgrComPars.open();
    if (qryPrgAgrComPars.isEmpty())
        return;
    // Bound procedures do not run yet: an entity that has them is not edited without them.
    throw EErro(QStringLiteral("A entidade '%1' tem o procedimento '%2' vinculado, que esta versão ainda não executa; "
                               "a tabela não pode ser editada sem ele")
                    .arg(tabela_, qryPrgAgrComPars.fieldByName(QStringLiteral("Nome")).asString()));
}

TInfoTab *TObjTabela::ObterInfoTab(const QString &tabela) const { return motor_ ? motor_->ObterInfoTab(tabela) : nullptr; }

TInfoTab *TObjTabela::ObterInfoTabDoDataSet(const db::Dataset &dados) const
{
    return motor_ ? motor_->ObterInfoTabDoDataSet(dados) : nullptr;
}

db::Dataset *TObjTabela::ObterDataSetDaTabela(const QString &tabela)
{
    if (!mestre_)
        return nullptr;
    const QString daTabela = CriarIdentificadorValido(nullptr, ExtrairTabelaDoSQL(mestre_->sqlText()));
    return daTabela.compare(CriarIdentificadorValido(nullptr, tabela), Qt::CaseInsensitive) == 0 ? mestre_ : nullptr;
}

void TObjTabela::ListarTabelas(QStringList &tabelas) const
{
    if (mestre_)
        tabelas << ExtrairTabelaDoSQL(mestre_->sqlText());
}

bool TObjTabela::Localizar(const QVariant &chave)
{
    mestre_->close();
    mestre_->paramByName(QStringLiteral("CHAVE")).setValue(chave);
    mestre_->open();
    return mestre_->recordCount() == 1;
}

void TObjTabela::Gravar()
{
    if (mestre_ && mestre_->isEditing())
        mestre_->post();
}

bool TObjTabela::FoiModificado() const
{
    if (mestre_ && mestre_->state() == db::DatasetState::Edit)
        return true;
    return ValorBaseFoiModificado();
}

bool TObjTabela::ValorBaseFoiModificado() const
{
    TInfoTab *info = mestre_ ? ObterInfoTabDoDataSet(*mestre_) : nullptr;
    if (!info)
        LevantarErro();
    return info->FoiModificado();
}

void TObjTabela::AtualizarValoresBase()
{
    if (TInfoTab *info = mestre_ ? ObterInfoTabDoDataSet(*mestre_) : nullptr)
        info->AtualizarValoresBase();
}

void TObjTabela::AtualizarCamposAgregados()
{
    if (motor_ && mestre_)
        motor_->AcrescentarCamposAgregados(*mestre_, tabela_, QString());
}
