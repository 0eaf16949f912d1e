// The fields an administrator added to a table, put on the datasets of a window that read it:
// field objects of their type, size, label and mask, with their lookups and value lists, the
// dictionary's fields, the keys, and the table's descriptor.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/SalvarTabela.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "platform/db/FieldKinds.h"

namespace {

QString Texto(const db::Dataset &q, const QString &coluna)
{
    const db::Field *f = q.findField(coluna);
    return f && !f->isNull() ? f->asString() : QString();
}

int Inteiro(const db::Dataset &q, const QString &coluna)
{
    const db::Field *f = q.findField(coluna);
    return f && !f->isNull() ? f->asInteger() : 0;
}

bool Texto(db::FieldType t) { return t == db::FieldType::String || t == db::FieldType::WideString; }
bool Data(db::FieldType t) { return t == db::FieldType::DateTime || t == db::FieldType::Date || t == db::FieldType::Time; }
bool Numero(db::FieldType t) { return db::isIntegerType(t) || db::isFloatType(t); }

// Text fields get an edit mask, dates a display format, numbers both formats; a field of
// another kind keeps its own.
void AplicarFormatos(db::Field &campo, db::FieldType tipo, const QString &mascara)
{
    if (Texto(tipo)) {
        if (!mascara.trimmed().isEmpty() && campo.isStringType())
            campo.setEditMask(mascara + QStringLiteral(";0;_"));
    } else if (Data(tipo)) {
        if (Data(campo.dataType()))
            campo.setDisplayFormat(mascara);
    } else if (Numero(tipo) && campo.isNumericType()) {
        campo.setDisplayFormat(mascara);
        campo.setEditFormat(mascara);
    }
}

// The table's aggregated fields, in their order, read on the administrator's connection.
void AbrirCamposAgregadosDaTabela(db::Dataset &campos, const QString &tabela)
{
    campos.setLockType(db::LockType::ReadOnly);
    campos.setConnection(&ModuloDados->EmpresaAdm);
    campos.setSql(QStringLiteral("select * from CampoAgr where Tabela = :tabela order by Ordem"));
    campos.paramByName(QStringLiteral("tabela")).setValue(tabela);
    campos.open();
}

bool SemCamposProprios(const db::Dataset &dados)
{
    for (int i = 0; i < dados.fieldCount(); ++i)
        if (dados.field(i).isPersistent())
            return false;
    return true;
}

db::Field &NovoCampo(db::Dataset &dados, const QString &nome, db::FieldType tipo, int tamanho)
{
    db::Field &campo = dados.addField(nome, tipo, Texto(tipo) ? tamanho : 0);
    campo.setComponentName(CriarIdentificadorValido(nullptr, dados.name() + nome));
    return campo;
}

}

void TLibCamposAgregados::AcrescentarCamposAgregados(db::Dataset &dados, const QString &tabela, const QString &chave)
{
    if (NomesDasTabelas().contains(tabela, Qt::CaseInsensitive))
        return;
    if ((dados.isActive() && SemCamposProprios(dados)) || !dados.sqlText().contains(u'*')) {
        TInfoTab &info = AcrescentarInfoTab(tabela, std::make_unique<TInfoTab>(*this, false, dados));
        if (dados.isActive())
            DoAfterOpenInfoTab(dados, info);
        return;
    }
    db::Dataset campos(QStringLiteral("qryCamposAgregadosDaTabela"));
    AbrirCamposAgregadosDaTabela(campos, tabela);
    if (campos.isEmpty())
        return;
    const bool estavaAberto = dados.isActive();
    TSalvarTabela salvos;
    if (estavaAberto) {
        salvos.Salvar(dados, dados.lockType() != db::LockType::BatchOptimistic);
        dados.close();
    }
    // A record window's own dataset keeps its design: its statement brings the new columns.
    if (edicao_ && PertenceAJanelaDeEdicao(dados) && !estavaAberto && SemCamposProprios(dados)) {
        AcrescentarInfoTab(tabela, std::make_unique<TInfoTab>(*this, false, dados));
        return;
    }
    bool doDicionario = false;
    if (const TInfoTabelaDicionario *infoTabela = ObterInfoTabela(tabela))
        for (const TInfoCampoDicionario *campo : CamposDaTabela(infoTabela))
            if (!dados.findField(campo->Nome))
                doDicionario = AgregarCampo(*campo, dados) || doDicionario;
    if (doDicionario && ModuloDados)
        ModuloDados->DoBeforeOpen(dados);
    for (campos.first(); !campos.eof(); campos.next())
        AgregarCampo(campos, dados, dados.findField(Texto(campos, QStringLiteral("Nome"))));
    const QString colunaChave = chave.isEmpty() ? ObterCampoChave(tabela) : chave;
    if (!colunaChave.isEmpty() && !dados.findField(colunaChave))
        NovoCampo(dados, colunaChave, db::FieldType::Integer, 0).setDisplayLabel(QStringLiteral("id"));
    QString modo;
    const QString chaveDoItem = ObterChaveDeItem(tabela, modo);
    if (!chaveDoItem.isEmpty() && !dados.findField(chaveDoItem))
        NovoCampo(dados, chaveDoItem, db::FieldType::Integer, 0);
    TInfoTab &info = AcrescentarInfoTab(tabela, std::make_unique<TInfoTab>(*this, true, dados));
    info.CampoChave = colunaChave;
    info.CampoChaveDeItem = chaveDoItem;
    if (estavaAberto) {
        dados.open();
        salvos.Restaurar();
    }
}

void TLibCamposAgregados::AcrescentarCamposDaEntidade(db::Dataset &dados, const QString &tabela, const QString &chave)
{
    AcrescentarCamposAgregados(dados, tabela, chave);
    if (NomesDasTabelas().contains(tabela, Qt::CaseInsensitive))
        return;
    TInfoTab &info = AcrescentarInfoTab(tabela, std::make_unique<TInfoTab>(*this, false, dados));
    info.CampoChave = chave.isEmpty() ? ObterCampoChave(tabela) : chave;
    QString modo;
    info.CampoChaveDeItem = ObterChaveDeItem(tabela, modo);
    if (dados.isActive())
        DoAfterOpenInfoTab(dados, info);
}

void TLibCamposAgregados::AcrescentarCamposAgregadosDoScript(db::Dataset &dados)
{
    // A routine is told that its statement lists the columns, also on a dataset already open.
    if (!dados.sqlText().contains(u'*'))
        throw EErro(QStringLiteral("Não há como agregar campos no DataSet '%1' porque os campos estão explícitos no comando SQL")
                        .arg(dados.name()));
    AcrescentarApenasCamposAgregados(dados);
}

void TLibCamposAgregados::AcrescentarApenasCamposAgregados(db::Dataset &dados)
{
    if (dados.isActive() && SemCamposProprios(dados))
        return;
    if (!dados.sqlText().contains(u'*'))
        throw EErro(QStringLiteral("Não há como agregar campos no DataSet '%1' porque os campos estão explícitos no comando SQL")
                        .arg(dados.name()));
    const QString tabela = ExtrairTabelaDoSQL(dados.sqlText());
    db::Dataset campos(QStringLiteral("qryCamposAgregadosDaTabela"));
    AbrirCamposAgregadosDaTabela(campos, tabela);
    const bool estavaAberto = dados.isActive();
    TSalvarTabela salvos;
    if (estavaAberto) {
        salvos.Salvar(dados, dados.lockType() != db::LockType::BatchOptimistic);
        dados.close();
    }
    for (campos.first(); !campos.eof(); campos.next())
        AgregarCampo(campos, dados, dados.findField(Texto(campos, QStringLiteral("Nome"))));
    if (estavaAberto) {
        dados.open();
        salvos.Restaurar();
    }
}

db::Field *TLibCamposAgregados::AgregarCampo(db::Dataset &linha, db::Dataset &dados, db::Field *existente)
{
    const int tamanho = Inteiro(linha, QStringLiteral("Tamanho"));
    const int decimais = Inteiro(linha, QStringLiteral("Decimais"));
    const QString tipoTexto = Texto(linha, QStringLiteral("Tipo")).trimmed().toUpper();
    const QString mascara = ObterMascaraDoCampo(Texto(linha, QStringLiteral("Máscara")));
    db::FieldType tipo = db::FieldType::Unknown;
    if (!TipoDoCampoAgregado(tipoTexto, decimais, tipo))
        LevantarErro();
    const QString nome = Texto(linha, QStringLiteral("Nome")).trimmed();
    db::Field *campo = existente;
    if (!campo) {
        campo = &NovoCampo(dados, nome, tipo, tamanho);
    } else if (Texto(tipo) && campo->isStringType()) {
        campo->setSize(tamanho);
    }
    AplicarFormatos(*campo, tipo, mascara);
    if (const db::Field *titulo = linha.findField(QStringLiteral("Titulo")); titulo && !titulo->isNull())
        campo->setDisplayLabel(titulo->asString());
    const QString consulta = Texto(linha, QStringLiteral("LookupQuery"));
    QString etapa;
    try {
        if (consulta.trimmed().isEmpty()) {
            etapa = QStringLiteral(" valores assumidos");
            CriarListaDeValoresAssumidos(Texto(linha, QStringLiteral("ValoresAssumidos")), *campo, QStringLiteral("VlAs"));
        } else {
            etapa = QStringLiteral("consulta");
            CriarLookupQuery(consulta, *campo, QStringLiteral("Lkp"), true);
            etapa = QStringLiteral("consulta auxiliar");
            CriarLookupQuery(Texto(linha, QStringLiteral("LookupQueryAuxiliar")), *campo, QStringLiteral("LkpAux"), true);
        }
    } catch (const std::exception &e) {
        // Shown and passed over only for the entity editor of the design tools, which is not
        // there yet.
        const bool doEditorDeEntidades = false;
        if (!doEditorDeEntidades)
            throw;
        MensagemErro(QStringLiteral("Erro ao criar ") + etapa + QStringLiteral(" para o campo '%1' da tabela '%2': %3")
                         .arg(nome, ExtrairTabelaDoSQL(dados.sqlText()), MensagemDaExcecao(e)));
    }
    return campo;
}

bool TLibCamposAgregados::AgregarCampo(const TInfoCampoDicionario &info, db::Dataset &dados)
{
    db::FieldType tipo = db::FieldType::Unknown;
    try {
        if (!TipoDoCampoDoDicionario(info.Tipo, info.Tamanho, info.Decimais, tipo)) {
            if (info.Tipo == 'R')
                return false;
            LevantarErro();
        }
        db::Field &campo = NovoCampo(dados, info.Nome, tipo, info.Tamanho);
        AplicarFormatos(campo, tipo, ObterMascaraDoCampo(info.Mascara));
        if (!info.Titulo.isEmpty())
            campo.setDisplayLabel(info.Titulo);
        const QString consulta = MontarLookupQueryDoDicionario(info);
        if (!consulta.isEmpty())
            CriarLookupQuery(consulta, campo, QStringLiteral("Lkp"), true);
        else
            CriarListaDeValoresAssumidos(info.ValoresAssumidos, campo, QStringLiteral("VlAs"));
    } catch (const std::exception &e) {
        if (dados.commandKind() != db::CommandKind::Text && dados.commandKind() != db::CommandKind::Table)
            throw;
        throw EErro(QStringLiteral("Erro ao tentar agregar o campo '%1' na tabela '%2': %3")
                        .arg(info.Nome, ExtrairTabelaDoSQL(dados.sqlText()), MensagemDaExcecao(e)));
    }
    return true;
}
