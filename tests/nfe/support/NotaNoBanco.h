#pragma once
// A real company with a branch in SP, its local "001", a folder for the authorised files and the
// real invoice service signing with the holder's certificate: what the sending and the events'
// tests start from.
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDir>

#include <memory>

namespace testsupport {

// A real company and the two ways its tests write and read it.
class EmpresaNoBanco : public ModuloConectado {
protected:
    // Without values the statement runs as a batch; with them, its ":p0", ":p1"... take them in turn.
    static void Executar(const QString &sql, const QVariantList &valores = {})
    {
        if (valores.isEmpty())
            return ModuloDados->Empresa.execute(sql);
        db::Params p;
        for (int i = 0; i < valores.size(); ++i)
            p.add(db::Param(QStringLiteral("p%1").arg(i))).setValue(valores[i]);
        ModuloDados->Empresa.execute(sql, p);
    }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
};

class NotaNoBanco : public EmpresaNoBanco {
protected:
    // The client 8 (with cadastro's extra columns), the branch and its local, then the documents.
    void PrepararEmpresa(const QString &cliente, const char *documentos)
    {
        autorizadas = tmp.caminho(QStringLiteral("autorizadas"));
        QDir().mkpath(autorizadas);
        ASSERT_TRUE(ModuloDados->ExecutarSQL(cliente, false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Matriz', 'SP')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 documentos,
             })
            Executar(QString::fromUtf8(sql));
    }
    void PrepararServico()
    {
        servico = nfe::CriarServicoNFeReal();
        const auto &t = CertificadoDoTitular();
        servico->DefinirCertificado(nfe::CertificadoDigital::DoPkcs12(t.Pkcs12, t.Senha));
    }

    QString autorizadas;
    std::unique_ptr<nfe::ServicoNFe> servico;
};

} // namespace testsupport
