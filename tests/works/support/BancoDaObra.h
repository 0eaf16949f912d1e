/*
 * Lets tests fill and query a company database through ModuloDados->Empresa. SetUp has to leave
 * ModuloDados set before a helper runs, because the helpers dereference it unchecked. A test
 * typically adds products with Insumo and a spreadsheet row with Linha, passes the identifier
 * Linha returns to Item and Custo, and reads other results through Valor or Contar.
 */
#pragma once
// A company with the works' inputs: products of each kind, a catalogue and a works.
#include "Repositorio/core/ModuloDados.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

class BancoDaObra : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        // A skip raised in SetUp also keeps the test body from running, so no helper meets a null
        // ModuloDados.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
    }
    void Executar(const char *sql) { ModuloDados->Empresa.execute(QString::fromUtf8(sql)); }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    QVariant Valor(const char *sql) { return Valor(QString::fromUtf8(sql)); }
    // The condition is pasted in as SQL, and the default one holds for every row. The table name
    // goes inside brackets, so pass it without its own.
    int Contar(const char *tabela, const QString &onde = QStringLiteral("1 = 1"))
    {
        return Valor(QStringLiteral("select count(*) from [%1] where %2").arg(QString::fromUtf8(tabela), onde)).toInt();
    }
    // A product of an input kind, with one more column when given.
    void Insumo(int numero, const char *tipo, double tabela = 0, const char *coluna = nullptr, const char *valor = nullptr)
    {
        // Pass coluna and valor together, or the column and value lists differ in length. valor is
        // raw SQL, so a text needs its own quotes. Insumo(7, "X", 2.5) inserts (7, 'Insumo 7',
        // 'X', 2.5).
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into REF (NUMREF, DESCRICAO, TipoInsumo, VALTABEXT%1) values (%2, 'Insumo %2', '%3', %4%5)")
                                         .arg(coluna ? QStringLiteral(", ") + QString::fromUtf8(coluna) : QString(), QString::number(numero),
                                              QString::fromUtf8(tipo), QString::number(tabela),
                                              valor ? QStringLiteral(", ") + QString::fromUtf8(valor) : QString()));
    }
    // A spreadsheet row of a works; returns its identifier.
    int Linha(int obra, const char *codigo, double qtde, QVariant servico = {}, double producao = 1)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select * from [ServiçosObra] where Identificador is null"));
        d.open();
        d.append();
        d.fieldByName(QStringLiteral("Obra")).setValue(obra);
        d.fieldByName(QString::fromUtf8("Código")).setValue(QString::fromUtf8(codigo));
        d.fieldByName(QStringLiteral("Titulo")).setValue(QString::fromUtf8("Serviço ") + QString::fromUtf8(codigo));
        d.fieldByName(QStringLiteral("Qtde")).setValue(qtde);
        d.fieldByName(QString::fromUtf8("Serviço")).setValue(servico);
        d.fieldByName(QString::fromUtf8("Produção")).setValue(producao);
        d.post();
        // Identificador is not set above, so it is read from the row only after post().
        return d.fieldByName(QStringLiteral("Identificador")).value().toInt();
    }
    void Item(int linha, int material, double qtde, QVariant valor, QVariant fator = {}, QVariant improdutivo = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select * from [ItensServiçoObra] where Identificador is null"));
        d.open();
        d.append();
        d.fieldByName(QStringLiteral("Id_ServiçosObra")).setValue(linha);
        d.fieldByName(QStringLiteral("Material")).setValue(material);
        d.fieldByName(QStringLiteral("Qtde")).setValue(qtde);
        d.fieldByName(QStringLiteral("Valor")).setValue(valor);
        d.fieldByName(QStringLiteral("FatorProdutivo")).setValue(fator);
        d.fieldByName(QStringLiteral("CustoImprodutivo")).setValue(improdutivo);
        d.post();
    }
    double Custo(int linha) { return Valor(QStringLiteral("select dbo.ObterCustoUnitarioServico(%1)").arg(linha)).toDouble(); }
};
