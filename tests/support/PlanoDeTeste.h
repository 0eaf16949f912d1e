#pragma once
// A chart of accounts in force for a company that posts journal entries: the engine refuses an
// entry on a day no plan covers, and an account its plan lacks. One plan from 01/01/2000 holds
// the analytic accounts a test names, written on the administrator connection of the company.
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QStringList>

namespace testsupport {

inline void ContasNoPlanoDeTeste(const QStringList &contas)
{
    db::Connection &c = ModuloDados->EmpresaAdm;
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select count(*) from LCBA1Hdr where NUMPLC = 1"));
    d.open();
    if (d.field(0).asInteger() == 0)
        c.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2000-01-01', null)"));
    d.close();
    for (const QString &conta : contas) {
        db::Params p;
        p.add(db::Param(QStringLiteral("C"))).setValue(conta);
        db::Dataset existe;
        existe.setConnection(&c);
        existe.setSql(QStringLiteral("select count(*) from LCBA1 where NUMPLC = 1 and A01_CODCTA = :C"));
        existe.paramByName(QStringLiteral("C")).setValue(conta);
        existe.open();
        if (existe.field(0).asInteger() == 0)
            c.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) "
                                     "values (1, :C, 'Conta de teste', 'D', 'A')"),
                      p);
    }
}

}
